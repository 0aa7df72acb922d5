#pragma once
// The factor between the base unit a record holds its ordinates in and the unit they are
// shown in: a shown value is the held value times the factor, a value typed in the shown unit
// is held as the typed value divided by it.
//
// Quantity kinds as records and plots number them: 0 acceleration, 1 velocity, 2 displacement.

// The current unit's factor of quantity nQuantity in the program's unit tables; 1 (the base
// unit) while no unit file was read, for another kind, and for a factor that is not a finite
// number above 0.
[[nodiscard]] double shownUnitFactor(int nQuantity);
