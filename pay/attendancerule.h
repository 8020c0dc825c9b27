#pragma once

// The full-attendance rule of the one row of x_kqcs: `qqts` days make full attendance, which earns the bonus `je`;
// a shortfall of up to `hcts` days still earns it.
class AttendanceRule
{
public:
    double qqts = 0;
    double je = 0;
    double hcts = 0;

    // The first row of "select * from x_kqcs "; all 0 when the table has no row.
    static AttendanceRule read();
    // Writes the rule to every row, and inserts the row when the table has none.
    void save() const;
    // The bonus for `kqts` days worked: 0 when the shortfall qqts - kqts is greater than hcts, else je (a shortfall
    // equal to the tolerance still earns it).
    double bonus(double kqts) const;
};
