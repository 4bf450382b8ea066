#pragma once

// The system's warning sound.
class Beeper
{
public:
    virtual ~Beeper() = default;
    virtual void beep() = 0;
};

// The desktop's beep.
class SystemBeeper : public Beeper
{
public:
    void beep() override;
};
