// Root classes of the portable units: only a virtual destructor, so that
// objects can be deleted through a base pointer.
#pragma once

class TBase {
public:
    virtual ~TBase() = default;
};

class CBase {
public:
    virtual ~CBase() = default;
};
