// Printers come from CUPS's client programs: stand-ins for lpstat, lpoptions
// and lp on PATH say what CUPS would, and record how they were called.
#include "testing/Corpus.h"
#include "testing/PDFReadBack.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/ui/printing/CupsPrinters.h"
#include "toolbox/ui/printing/Printing.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;
using namespace grix::printing;

namespace {

class CupsPrintersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* path = std::getenv("PATH");
        mSavedPath = path ? path : "";
        mBin = mScratch.Path() / "bin";
        fs::create_directories(mBin);
        setenv("PATH", mBin.c_str(), 1);
    }
    void TearDown() override { setenv("PATH", mSavedPath.c_str(), 1); }

    // A stand-in program: a shell script that records its arguments one a line, then runs body.
    void Program(const std::string& name, const std::string& body)
    {
        const fs::path file = mBin / name;
        std::ofstream(file) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '"
                            << (mScratch.Path() / (name + ".args")).string() << "'\n"
                            << body << "\n";
        ::chmod(file.c_str(), 0755);
    }
    std::string Arguments(const std::string& name)
    {
        std::ifstream in(mScratch.Path() / (name + ".args"));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    grixtest::ScratchDir mScratch;
    fs::path mBin;
    std::string mSavedPath;
};

TEST_F(CupsPrintersTest, ListsThePlainQueueNamesAndTheDefault)
{
    // The PATH is the scratch folder's: /bin/sh runs the scripts, whose own commands are builtins.
    Program("lpstat", "case \"$1\" in\n"
                      "-e) printf 'Office\\nLaser_2\\n-rf\\nhas space\\nOffice\\n' ;;\n"
                      "-d) echo 'system default destination: Laser_2' ;;\n"
                      "esac");
    const PrinterList list = ListPrinters();
    EXPECT_EQ(list.names, (std::vector<std::string>{"Office", "Laser_2"}));
    EXPECT_EQ(list.defaultName, "Laser_2");

    Program("lpstat", "case \"$1\" in\n-e) echo Office ;;\n-d) echo 'no system default destination' ;;\nesac");
    EXPECT_EQ(ListPrinters().defaultName, "");
}

TEST_F(CupsPrintersTest, WithoutCupsOrWhenItFailsThereAreNoPrinters)
{
    EXPECT_TRUE(ListPrinters().names.empty()); // no lpstat at all
    Program("lpstat", "echo Office; exit 1");
    EXPECT_TRUE(ListPrinters().names.empty());
    // A scheduler that does not answer, or closes its output and never ends, is given up on
    // after its time limit. They wait blocked: a spin would burn a processor for the whole limit.
    for (const char* body : {"exec /bin/sleep 600", "echo Office; exec >&-; exec /bin/sleep 600"}) {
        SCOPED_TRACE(body);
        Program("lpstat", body);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_TRUE(ListPrinters().names.empty());
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    }
}

TEST_F(CupsPrintersTest, PapersOfAPrinterAreTheKnownOnesWithItsDefault)
{
    Program("lpoptions", "echo 'ColorModel/Color Mode: *RGB Gray'\n"
                         "echo 'PageSize/Media Size: Letter *A4 Legal Env10 Custom.WIDTHxHEIGHT'");
    std::string preferred;
    EXPECT_EQ(PrinterPapers("Office", preferred), (std::vector<std::string>{"Letter", "A4", "Legal"}));
    EXPECT_EQ(preferred, "A4");
    EXPECT_EQ(Arguments("lpoptions"), "-p\nOffice\n-l\n");
    // A name that could be read as an option is never handed on.
    EXPECT_TRUE(PrinterPapers("-l", preferred).empty());
}

TEST_F(CupsPrintersTest, AJobGoesToLpAsOneArgumentEach)
{
    Program("lp", "exit 0");
    const fs::path pdf = mScratch.Path() / "job.pdf";
    std::ofstream(pdf) << "%PDF";
    EXPECT_EQ(SubmitToPrinter("Office", pdf.string(), 3, "Q3; rm -rf ~ \x01 $(x)"), noErr);
    EXPECT_EQ(Arguments("lp"), "-d\nOffice\n-n\n3\n-t\nQ3; rm -rf ~  $(x)\n--\n" + pdf.string() + "\n");
    EXPECT_EQ(SubmitToPrinter("-o", pdf.string(), 1, "x"), kPMNoSuchEntry);
    Program("lp", "exit 1");
    EXPECT_EQ(SubmitToPrinter("Office", pdf.string(), 1, "x"), kPMPrinterError);
}

TEST_F(CupsPrintersTest, APrintedDocumentReachesThePrinterAsAPDFAndLeavesNothingBehind)
{
    // cat is not a builtin: the stand-in finds it, and the test poppler, in the system's folders.
    setenv("PATH", (mBin.string() + ":/usr/bin:/bin").c_str(), 1);
    if (!grixtest::HavePopplerTools())
        GTEST_SKIP() << "poppler-utils are not installed";
    const fs::path copy = mScratch.Path() / "printed.pdf";
    Program("lpstat", "case \"$1\" in\n-e) echo Office ;;\n-d) echo 'system default destination: Office' ;;\nesac");
    Program("lpoptions", "echo 'PageSize/Media Size: *Letter A4'");
    // lp has the file read when it returns; the stand-in keeps a copy of it.
    Program("lp", "while [ \"$1\" != -- ]; do shift; done; exec 3<\"$2\"; cat <&3 > '" + copy.string() + "'");
    PMPrintSession session = nullptr;
    PMPageFormat format = nullptr;
    PMPrintSettings settings = nullptr;
    ASSERT_EQ(PMCreateSession(&session), noErr);
    ASSERT_EQ(PMCreatePageFormat(&format), noErr);
    ASSERT_EQ(PMCreatePrintSettings(&settings), noErr);
    ASSERT_EQ(PMSessionDefaultPageFormat(session, format), noErr);
    CFStringRef paper = nullptr;
    ASSERT_EQ(PMGetPaperKeyword(format, &paper), noErr);
    EXPECT_STREQ(CFStringUTF8(paper), "Letter"); // the printer's default paper
    CFRelease(paper);
    PMDestinationType type = 0;
    ASSERT_EQ(PMSessionGetDestinationType(session, settings, &type), noErr);
    EXPECT_EQ(type, kPMDestinationPrinter);
    ASSERT_EQ(PMSetCopies(settings, 2, false), noErr);
    ASSERT_EQ(PMSessionBeginDocument(session, settings, format), noErr);
    ASSERT_EQ(PMSessionBeginPage(session, format, nullptr), noErr);
    void* port = nullptr;
    ASSERT_EQ(PMSessionGetGraphicsContext(session, kPMGraphicsContextQuickDraw, &port), noErr);
    GrafPtr saved = nullptr;
    GetPort(&saved);
    SetPort(static_cast<GrafPtr>(port));
    const Rect r{10, 10, 50, 50};
    PaintRect(&r);
    SetPort(saved);
    ASSERT_EQ(PMSessionEndPage(session), noErr);
    EXPECT_EQ(PMSessionEndDocument(session), noErr);
    EXPECT_EQ(grixtest::PDFPageCount(copy), 1);
    const std::string arguments = Arguments("lp");
    EXPECT_EQ(arguments.substr(0, arguments.find("-t\n")), "-d\nOffice\n-n\n2\n");
    // The job's own file is gone once lp has it.
    const std::string sent = arguments.substr(arguments.find("--\n") + 3);
    EXPECT_FALSE(fs::exists(sent.substr(0, sent.size() - 1)));
    for (PMObject object : {PMObject(settings), PMObject(format), PMObject(session)})
        PMRelease(object);
}

} // namespace
