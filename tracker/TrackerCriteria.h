#pragma once
// What one press of GO searches for, read from the criteria panel.
#include <array>

#include <QDate>

struct TrackerCriteria {
    // The rows of the type list, in row order, and the object type code each stands for.
    static constexpr std::array<int, 12> ObjectTrackerSearchTypeCodes{12, 47, 55, 56, 13, 1, 14, 4, 10, 3, 15, 2};

    // DateMode: 0 none, 1 created on one day, 2 created in a period, 3 modified on one day,
    // 4 modified in a period.
    enum : qint16 { None = 0, CreatedFixed = 1, CreatedInterval = 2, ModifiedFixed = 3, ModifiedInterval = 4 };

    // TypeSelected: rows whose types the search takes; none set means every type.
    std::array<bool, 12> typeSelected{};
    qint16 dateMode = None;
    QDate fixedDate;
    QDate fromDate;
    QDate toDate;
};
