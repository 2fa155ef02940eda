#pragma once
// Raw print jobs written straight to a printer port: a device (a USB or
// parallel printer, a serial line), a printer shared by name, or a file.
//
// Windows port names are mapped: LPTn to K7_PORT_LPTn or /dev/usb/lp(n-1),
// COMn to K7_PORT_COMn or /dev/ttyS(n-1). A Windows printer share
// (\\host\printer) is the print spooler's queue of that printer's name: what
// is written is collected and handed to the spooler raw ("lp -d printer -o
// raw", through RunProgram) when the port is closed. Any other name is a
// port file, which lives in the one port folder (K7_PORT_DIR, else the
// program's folder): a bare name goes there, a path must lead straight into
// it; it is created when missing and emptied only when it is a port file
// itself (a regular file with no other name), never through a symbolic
// link. Bytes are written as given (callers encode Windows-1252 and CR LF
// themselves).
#include <QByteArray>
#include <QString>

namespace os {

// The folder of the port files; SetPortDir replaces it for this run (tests),
// empty goes back to the setting.
QString PortDir();
void SetPortDir(const QString& dir);
// The local device or file a port name stands for (empty for a printer
// share, and for a file outside the port folder).
QString PortPath(const QString& port);
// True for a device name (LPTn, COMn).
bool IsPortDevice(const QString& port);
// The spooler queue of a printer share name ("\\loja\argox" is "argox");
// empty when the name is not a share. A share whose printer name could be
// read as an option or holds characters a queue name cannot have is no
// queue: PortOpen refuses it.
bool IsPrinterShare(const QString& port);
QString SpoolQueue(const QString& port);
// Opens a port for writing (a file is created or emptied); a handle greater
// than 0, or -1 when it cannot be opened, with the reason in Portuguese in
// `error`: a device's names the printer and its port (not found, no right to
// use it, busy), a port file's its folder or file (OpenOwnFileForWriting).
int PortOpen(const QString& port, QString* error = nullptr);
// Writes all bytes; false on failure or a bad handle, with the reason in
// `error` (in Portuguese, os/WholeFile.h's FileErrorReason). After a failed
// write nothing more is written to the port.
bool PortWrite(int handle, const QByteArray& data, QString* error = nullptr);
// Closes the port; a printer share hands its job to the spooler here. False
// (with the reason) when the spooler refused the job or a write had failed;
// the spooler's usual refusals (no such printer, not accepting jobs, the
// service not running) are said in Portuguese, any other with lp's words.
bool PortClose(int handle, QString* error = nullptr);
// Closes the port without handing anything to the spooler (after an error:
// a printer share's collected job is dropped; a device or file keeps what
// was written).
void PortAbandon(int handle);
// Open, write, close in one call.
bool WriteRawJob(const QString& port, const QByteArray& data, QString* error = nullptr);

}  // namespace os
