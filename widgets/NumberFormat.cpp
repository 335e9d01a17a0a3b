/*
 * Converts Qt's strings to std::string and hands them to workflow::FormatPattern, returning its
 * text as a QString.
 */
#include "NumberFormat.h"

#include "DisplayPattern.h"

QString FormatPattern(double value, QStringView pattern, QStringView decimalSep,
                      QStringView groupSep) {
    return QString::fromStdString(workflow::FormatPattern(value, pattern.toString().toStdString(),
                                                          decimalSep.toString().toStdString(),
                                                          groupSep.toString().toStdString()));
}
