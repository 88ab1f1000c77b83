# The file-name extensions Grix offers to open for the user (the first-run offer
# and the General preferences). Each row: the entry name (64 bytes, zero-filled),
# the extension with its dot (16 bytes), the file type, flags (0). Generic text
# formats (.txt, .xml) are left to the programs the user already has.
resource 'FTp#' 0 "Extensions" {
    int16 6
    cstring "Excel Workbook" pad 49  cstring ".xls" pad 11  int32 'XLS8' int32 0
    cstring "Excel Workbook" pad 49  cstring ".xl" pad 12  int32 'XLS ' int32 0
    cstring "Excel Open XML Workbook" pad 40  cstring ".xlsx" pad 10  int32 'XLSX' int32 0
    cstring "Comma-Separated Values" pad 41  cstring ".csv" pad 11  int32 'TEXT' int32 0
    cstring "Tab-Separated Values" pad 43  cstring ".tsv" pad 11  int32 'TEXT' int32 0
    cstring "AppleWorks Document" pad 44  cstring ".cwk" pad 11  int32 'CWSS' int32 0
}

# The application's name as the desktop shows it.
resource 'STR#' 1003 "Application name" {
    strings { "Grix" }
}
