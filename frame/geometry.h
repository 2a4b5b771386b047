#ifndef FRAME_GEOMETRY_H
#define FRAME_GEOMETRY_H

// Value types in which positions and sightings are exchanged (degrees, metres).

class Polar {
public:
    Polar() : Px(0), Py(0), Pz(0) {}
    Polar(double x, double y, double z) : Px(x), Py(y), Pz(z) {}
    double GetPx() const { return Px; }
    double GetPy() const { return Py; }
    double GetPz() const { return Pz; }

    double Px;  // distance
    double Py;  // horizontal angle
    double Pz;  // vertical angle
};

class Vector {
public:
    Vector() : Vx(0), Vy(0), Vz(0) {}
    Vector(double x, double y, double z) : Vx(x), Vy(y), Vz(z) {}

    double Vx;
    double Vy;
    double Vz;
};

#endif
