// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

#include "window/formkit/runtime.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <QtGlobal>
#include <string>
#include <utility>

#include "form/rules.h"

namespace formkit {
namespace {

// Being a function-local static, the sink is built on first use, so it can be set or called even
// while other files' statics are initialising.
ErrorSink& Sink() {
    static ErrorSink sink;
    return sink;
}

char g_decimalSeparator = '.';

}  // namespace

void SetErrorSink(ErrorSink sink) { Sink() = std::move(sink); }

// Without a sink, error must not be null, because rethrowing a null exception_ptr is undefined.
void ReportHandlerError(std::exception_ptr error) {
    if (Sink()) {
        Sink()(std::move(error));
        return;
    }
    // Only rethrowing reveals the type behind an exception_ptr; the second catch takes thrown
    // values not derived from std::exception.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        qWarning("unhandled error in an event handler: %s", e.what());
    } catch (...) {
        qWarning("unhandled error in an event handler");
    }
}

char DecimalSeparator() { return g_decimalSeparator; }

void SetDecimalSeparator(char separator) { g_decimalSeparator = separator; }

void ReadRegionalSettings() {
    // UCS-4 keeps a character beyond 16 bits as one element instead of two surrogates.
    const QList<uint> point = QLocale::system().decimalPoint().toUcs4();
    g_decimalSeparator = form::DecimalSeparatorFrom(std::u32string(point.begin(), point.end()));
}

}  // namespace formkit
