// The element and attribute names and the namespaces the importer looks for,
// interned in one parser's dictionary so that names and namespaces are
// compared by address.
#pragma once

class SVXMLParser;

// Holds pointers only: the text belongs to the dictionary of the parser given to the constructor.
// The struct must therefore not outlive that parser, and its names match elements of that parser
// alone. Equal text has one address in a dictionary, so a single member serves wherever the
// spelling occurs.
struct SVXMLNames {
    explicit SVXMLNames(SVXMLParser& parser);

    // Namespaces
    const char* SpreadsheetNamespace;
    // The style table looks up CharSet and Family here and the other attributes it reads in
    // SpreadsheetNamespace.
    const char* ExcelNamespace;
    const char* OfficeNamespace; // document properties
    const char* HtmlNamespace;   // rich text

    // Elements
    const char* Workbook;
    const char* DocumentProperties;
    const char* ExcelWorkbook;
    const char* Date1904;
    const char* Author;
    const char* Styles;
    const char* Style;
    const char* Alignment;
    const char* Borders;
    const char* Border;
    const char* Font;
    const char* Interior;
    const char* NumberFormat;
    const char* Worksheet;
    const char* Table;
    const char* Column;
    const char* Row;
    const char* Cell;
    const char* Data;
    const char* B;
    const char* I;
    const char* U;
    const char* S;
    const char* Sub;
    const char* Sup;
    const char* Span; // also the attribute ss:Span

    // Attributes
    const char* ID;
    // Names another style by its ID; an empty value counts as no parent.
    const char* Parent;
    const char* Horizontal;
    const char* Vertical;
    const char* Indent;
    const char* ReadingOrder;
    const char* Rotate;
    const char* ShrinkToFit;
    const char* WrapText;
    const char* Position;
    // Read from Border, Font and Interior alike; the element being handled decides which color it
    // sets.
    const char* Color;
    const char* Weight;
    const char* LineStyle;
    const char* CharSet;
    const char* Family;
    const char* FontName;
    const char* Bold;
    const char* Italic;
    const char* Outline;
    const char* Shadow;
    const char* StrikeThrough;
    const char* Underline;
    const char* VerticalAlign;
    const char* Size;
    const char* Face;
    const char* PatternColor;
    const char* Pattern;
    const char* Format;
    const char* Name;
    const char* DefaultColumnWidth;
    const char* DefaultRowHeight;
    const char* Index;
    const char* Width;
    const char* Height;
    const char* AutoFitHeight;
    const char* Hidden;
    const char* StyleID;
    const char* MergeAcross;
    const char* MergeDown;
    const char* Type;
};
