#pragma once

// A function of depth: the weight functions of the profile means and the strain-influence diagrams
// derive from it. Derived classes keep their parameters as members and are built on the caller's stack.
class CFoncteur {
public:
    virtual ~CFoncteur() = default;
    // Value at a depth (m); sets *inRange to tell whether the depth lies in the function's domain.
    virtual double Evaluate(double depth, bool* inRange) = 0;
};
