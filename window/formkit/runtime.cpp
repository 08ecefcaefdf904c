#include "window/formkit/runtime.h"

#include <QLocale>
#include <QString>
#include <QtGlobal>
#include <utility>

namespace formkit {
namespace {

ErrorSink& Sink() {
    static ErrorSink sink;
    return sink;
}

char g_decimalSeparator = '.';

}  // namespace

void SetErrorSink(ErrorSink sink) { Sink() = std::move(sink); }

void ReportHandlerError(std::exception_ptr error) {
    if (Sink()) {
        Sink()(std::move(error));
        return;
    }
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
    const QString point = QLocale::system().decimalPoint();
    const bool oneAscii = point.size() == 1 && point.at(0).unicode() > 0x20 && point.at(0).unicode() < 0x7f;
    g_decimalSeparator = oneAscii ? static_cast<char>(point.at(0).unicode()) : '.';
}

}  // namespace formkit
