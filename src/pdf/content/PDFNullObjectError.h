#pragma once

#include <stdexcept>

// Raised when an operation needs an object and was handed none (an empty shared pointer).
// It goes to the caller unchanged, before the callee has changed anything.
class PDFNullObjectError : public std::logic_error
{
public:
    explicit PDFNullObjectError(const char *what) : std::logic_error(what) { }
};
