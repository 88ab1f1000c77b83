// Looking at the PDFs Grix prints, with poppler's tools (pdfinfo, pdftotext,
// pdffonts, pdfimages, pdftoppm): pages, their sizes and text, fonts, images
// and pixels, as another program reads them.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace grixtest {

/// Runs a program by its argument vector; its standard output, and whether it ended with 0.
inline bool RunTool(const std::vector<std::string>& arguments, std::string& output)
{
    output.clear();
    int pipeFds[2];
    if (arguments.empty() || ::pipe(pipeFds) != 0)
        return false;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipeFds[1], STDOUT_FILENO);
        const int null = ::open("/dev/null", O_WRONLY);
        if (null >= 0)
            ::dup2(null, STDERR_FILENO);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        std::vector<char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    char buffer[65536];
    for (ssize_t got; (got = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, size_t(got));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return pid > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

/// Whether poppler's tools are installed (tests that need them skip otherwise).
inline bool HavePopplerTools()
{
    std::string output;
    return RunTool({"pdfinfo", "-v"}, output);
}

/// The value of a "Key: value" line of pdfinfo's output ("" when absent).
inline std::string PDFInfo(const std::filesystem::path& pdf, const std::string& key)
{
    std::string output;
    if (!RunTool({"pdfinfo", pdf.string()}, output))
        return std::string();
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(key + ":", 0) != 0)
            continue;
        std::string value = line.substr(key.size() + 1);
        value.erase(0, value.find_first_not_of(' '));
        return value;
    }
    return std::string();
}

inline int PDFPageCount(const std::filesystem::path& pdf)
{
    const std::string pages = PDFInfo(pdf, "Pages");
    return pages.empty() ? -1 : std::atoi(pages.c_str());
}

/// The size of a page in points, as pdfinfo reports it ("Page    2 size: 595.276 x 841.89 pts").
inline bool PDFPageSize(const std::filesystem::path& pdf, int page, double& width, double& height)
{
    std::string output;
    if (!RunTool({"pdfinfo", "-f", std::to_string(page), "-l", std::to_string(page), pdf.string()}, output))
        return false;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        const size_t at = line.find(" size: ");
        if (line.rfind("Page ", 0) == 0 && at != std::string::npos)
            return std::sscanf(line.c_str() + at + 7, "%lf x %lf", &width, &height) == 2;
    }
    return false;
}

/// The text of one page, as a PDF viewer would copy it.
inline std::string PDFPageText(const std::filesystem::path& pdf, int page, bool layout = false)
{
    std::string output;
    std::vector<std::string> arguments{"pdftotext", "-f", std::to_string(page), "-l", std::to_string(page)};
    if (layout)
        arguments.push_back("-layout");
    arguments.insert(arguments.end(), {pdf.string(), "-"});
    RunTool(arguments, output);
    return output;
}

/// pdffonts' table rows: name, type, encoding, embedded, subset, unicode, object, generation.
inline std::vector<std::vector<std::string>> PDFFonts(const std::filesystem::path& pdf)
{
    std::string output;
    std::vector<std::vector<std::string>> rows;
    if (!RunTool({"pdffonts", pdf.string()}, output))
        return rows;
    std::istringstream in(output);
    std::string line;
    std::getline(in, line);
    std::getline(in, line); // the heading and its rule
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::vector<std::string> row;
        for (std::string word; words >> word;)
            row.push_back(word);
        if (row.size() >= 7)
            rows.push_back(row);
    }
    return rows;
}

struct PDFImage {
    int page = 0;
    int width = 0;
    int height = 0;
};

/// The images of the PDF, with the pixel size each is stored at.
inline std::vector<PDFImage> PDFImages(const std::filesystem::path& pdf)
{
    std::string output;
    std::vector<PDFImage> images;
    if (!RunTool({"pdfimages", "-list", pdf.string()}, output))
        return images;
    std::istringstream in(output);
    std::string line;
    std::getline(in, line);
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::istringstream words(line);
        PDFImage image;
        int number = 0;
        std::string type;
        if (words >> image.page >> number >> type >> image.width >> image.height && type == "image")
            images.push_back(image);
    }
    return images;
}

// A page's pixels, 8-bit RGB rows, of an area starting at a point of the page.
struct PDFRaster {
    int width = 0;
    int height = 0;
    int pixelsPerPoint = 1;
    std::vector<unsigned char> rgb;
    /// 0x00RRGGBB of the pixel at the centre of the point (h, v) of the area; 0xFFFFFFFF outside.
    unsigned Pixel(int h, int v) const
    {
        const int x = h * pixelsPerPoint + pixelsPerPoint / 2, y = v * pixelsPerPoint + pixelsPerPoint / 2;
        if (x < 0 || y < 0 || x >= width || y >= height)
            return 0xFFFFFFFF;
        const unsigned char* p = &rgb[(size_t(y) * size_t(width) + size_t(x)) * 3];
        return unsigned(p[0]) << 16 | unsigned(p[1]) << 8 | p[2];
    }
};

/// Renders one page with poppler, anti-aliased, at pixelsPerPoint pixels a point; only the
/// area of width by height points from (left, top) when width is above 0. Pixel() then
/// samples each point at its centre, which is how QuickDraw decides what a shape covers.
inline PDFRaster RasterisePDFPage(const std::filesystem::path& pdf, int page, int pixelsPerPoint = 4, int left = 0,
                                  int top = 0, int width = 0, int height = 0)
{
    PDFRaster raster;
    const std::filesystem::path stem = pdf.parent_path() / ("raster-" + std::to_string(page));
    std::string output;
    std::vector<std::string> arguments{"pdftoppm", "-r", std::to_string(72 * pixelsPerPoint), "-f",
                                       std::to_string(page), "-l", std::to_string(page), "-singlefile"};
    if (width > 0)
        arguments.insert(arguments.end(), {"-x", std::to_string(left * pixelsPerPoint), "-y",
                                           std::to_string(top * pixelsPerPoint), "-W",
                                           std::to_string(width * pixelsPerPoint), "-H",
                                           std::to_string(height * pixelsPerPoint)});
    arguments.insert(arguments.end(), {pdf.string(), stem.string()});
    if (!RunTool(arguments, output))
        return raster;
    std::ifstream in(stem.string() + ".ppm", std::ios::binary);
    std::string magic;
    int maxValue = 0;
    in >> magic >> raster.width >> raster.height >> maxValue;
    in.get();
    if (magic != "P6" || maxValue != 255 || raster.width <= 0 || raster.height <= 0)
        return PDFRaster{};
    raster.pixelsPerPoint = pixelsPerPoint;
    raster.rgb.resize(size_t(raster.width) * size_t(raster.height) * 3);
    in.read(reinterpret_cast<char*>(raster.rgb.data()), std::streamsize(raster.rgb.size()));
    std::filesystem::remove(stem.string() + ".ppm");
    return raster;
}

} // namespace grixtest
