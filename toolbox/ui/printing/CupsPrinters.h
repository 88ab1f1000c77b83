// CUPS, through its client programs (lpstat, lpoptions, lp), each started by
// an argument vector with a time limit. Without them there are no printers.
// Printer names and paper keywords from their output are used only when they
// are plain (printable, no blank, not starting with '-').
#pragma once

#include "toolbox/MacTypes.h"

#include <string>
#include <vector>

namespace grix::printing {

struct PrinterList {
    std::vector<std::string> names;
    std::string defaultName; // empty when CUPS has no default
};

/// The print queues CUPS lists, and its default one.
PrinterList ListPrinters();
/// The keywords of the known papers a printer takes, and the one it takes by default (empty
/// when it does not say).
std::vector<std::string> PrinterPapers(const std::string& printer, std::string& outDefault);
/// Sends a PDF file to a printer as a job of that title. kPMNoSuchEntry for a name CUPS would
/// not take, kPMPrinterError when lp refuses or does not answer in time.
OSStatus SubmitToPrinter(const std::string& printer, const std::string& pdfPath, UInt32 copies,
                         const std::string& title);

} // namespace grix::printing
