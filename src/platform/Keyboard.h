#pragma once

#include <Qt>

// The keyboard's modifier keys as they are held right now.
class Keyboard
{
public:
    virtual ~Keyboard() = default;
    virtual Qt::KeyboardModifiers modifiers() = 0;
    bool shiftHeld() { return modifiers().testFlag(Qt::ShiftModifier); }
};

// The desktop's keyboard, asked at the moment of the call.
class SystemKeyboard : public Keyboard
{
public:
    Qt::KeyboardModifiers modifiers() override;
};
