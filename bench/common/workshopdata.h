#pragma once

#include <QString>

// A large workshop's data for the benchmarks: ~500 employees in 8 departments, 300 models with 10 to 30
// processes each (sgkgx), 200 orders, and for every month of one year ~85,000 piece-wage rows (jjgzbak), time
// wages, deductions, overtime and one attendance record per employee, plus three over-production brackets.
// The same seed gives the same rows.
class WorkshopData
{
public:
    static constexpr int Employees = 500;
    static constexpr int Models = 300;
    static constexpr int Orders = 200;
    static constexpr int PieceRowsPerMonth = 85000;
    // The last employees have no piece wages: only time wages, overtime and attendance.
    static constexpr int EmployeesWithoutPieceWages = 10;

    // Copies the shipped database to dbPath (replacing any file there) and fills it with `year`'s data, in one
    // transaction. Throws std::runtime_error when the copy or a statement fails.
    static void generate(const QString &dbPath, int year);

    // The codes the generated rows use, for benchmarks that type them: index 0 .. count - 1.
    static QString employeeNumber(int index); // "Y0001"
    static QString employeeName(int index);
    static QString department(int index);    // of the employee
    static QString model(int index);         // "HH001"
    static QString processNumber(int index); // "001", within a model
    static QString orderNumber(int index);   // "DD0001"
};
