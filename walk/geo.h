#ifndef WALK_GEO_H
#define WALK_GEO_H

#include "salt/matrix.h"
#include "salt/vector2f.h"
#include "salt/vector3f.h"
#include "svd.h"

// Rotation helpers of the leg kinematics (single precision, radians).

// Rotation by theta about the unit vector axis; translation zero.
salt::Matrix Rodrigues(const salt::Vector3f& axis, float theta);

// True when the 3 x 3 block is within 0.001 of the identity, element by element.
bool IsRi(const salt::Matrix& R);

// Rotation vector (axis times angle) of the rotation R; (0, 0, 0) when R is
// within 0.001 of the identity or its trace gives no valid angle. Always finite.
salt::Vector3f RotToOmega(const salt::Matrix& R);

// The rotation that turns the direction of from into that of to.
salt::Matrix RotationMatrixFrom2Vec(salt::Vector3f from, salt::Vector3f to);

// Replaces m by the identity with the inverse of m's 3 x 3 block; false, m
// unchanged, when that block is (nearly) singular.
bool InverseMatrix(salt::Matrix& m);

// Plane geometry relative to an origin O.
float Cross(const salt::Vector2f& O, const salt::Vector2f& end1, const salt::Vector2f& end2);
float Dot(const salt::Vector2f& O, const salt::Vector2f& end1, const salt::Vector2f& end2);
// Signed distance of p from the line (positive to its left); proj gets the foot.
float DistanceToLine(const salt::Vector2f& p, const salt::Vector2f& lineStart,
                     const salt::Vector2f& lineEnd, salt::Vector2f& proj);
float GetProjectionDistance(const salt::Vector2f& p, const salt::Vector2f& lineStart,
                            const salt::Vector2f& lineEnd);
bool IsObjectInTheWay(const salt::Vector2f& objectPos, const salt::Vector2f& lineStart,
                      const salt::Vector2f& lineEnd, float radius);
float GetVector2fAngleDeg(const salt::Vector2f& v);

// Angles of a rotation composed as Rz * Ry * Rx.
float GetMatrixRotateXRad(const salt::Matrix& m);
float GetMatrixRotateYRad(const salt::Matrix& m);
float GetMatrixRotateZRad(const salt::Matrix& m);

#endif
