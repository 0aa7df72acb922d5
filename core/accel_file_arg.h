#pragma once
// One accelerogram named on the command line after "-accel:" or "-accelm:".
#include <QString>

#include <utility>

struct AccelFileArg {
    QString fileName;
    // Which accelerogram reader to use.
    int dataType = 0;
    // Scale of the values.
    float factor = 1.0f;

    AccelFileArg(QString strFileName, int nDataType) : fileName(std::move(strFileName)), dataType(nDataType) {}
    AccelFileArg(QString strFileName, int nDataType, float fFactor)
        : fileName(std::move(strFileName)), dataType(nDataType), factor(fFactor)
    {
    }
    AccelFileArg(const AccelFileArg&) = default;
    AccelFileArg& operator=(const AccelFileArg&) = default;
};
