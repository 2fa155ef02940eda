#pragma once
// Raw print jobs written straight to a printer port: a device (a USB or
// parallel printer, a serial line) or a file. Windows port names are
// mapped: LPTn to K7_PORT_LPTn or /dev/usb/lp(n-1), COMn to K7_PORT_COMn or
// /dev/ttyS(n-1); a Windows file path goes through LocalPath. Bytes are
// written as given (callers encode Windows-1252 and CR LF themselves).
#include <QByteArray>
#include <QString>

namespace os {

// The local device or file a port name stands for.
QString PortPath(const QString& port);
// Opens a port for writing (a file is created or emptied); a handle greater
// than 0, or -1 when it cannot be opened.
int PortOpen(const QString& port);
// Writes all bytes; false on failure or a bad handle.
bool PortWrite(int handle, const QByteArray& data);
void PortClose(int handle);
// Open, write, close in one call.
bool WriteRawJob(const QString& port, const QByteArray& data);

}  // namespace os
