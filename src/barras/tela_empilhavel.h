#pragma once

// A screen that wants to know the moment it leaves the window's stack (it is
// then no longer shown, though it is deleted a little later).
class TelaEmpilhavel {
public:
    virtual ~TelaEmpilhavel() = default;
    virtual void aoSerFechada() = 0;
};
