# Where the plug-ins live and what their formats are called.
# 'STR#' 1500: item 3 the exporter folder, item 4 the importer folder, both
# beside the application; items 9 and 10 the preferences folder (in the user's
# configuration folder) and the preferences file in it. The other items belong
# to other parts of the application.
resource 'STR#' 1500 "Folder names" {
    strings { "" "" "Exporters" "Importers" "" "" "" "" "Grix" "Grix Preferences" }
}

# 'STR#' 1502: format names by format id (a bundle's first 'FmTy' value); the
# Save As format menu and the document information show them.
resource 'STR#' 1502 "Format names" {
    strings {
        "Excel 5 Workbook"
        "Excel 97 Workbook"
        "Excel XML Workbook"
        "Text"
        "AppleWorks 5 Spreadsheet"
        "AppleWorks 6 Spreadsheet"
        "Rich Text Format"
        "XML Spreadsheet"
    }
}

# 'STR#' 1506: the name extension of each format's files, by format id as in
# 1502; the Save dialog proposes the workbook's name with it.
resource 'STR#' 1506 "Format extensions" {
    strings { ".xls" ".xls" ".xlsx" ".txt" ".cwk" ".cwk" ".rtf" ".xml" }
}

# 'STR#' 1508: other extensions a format's files carry, space-separated, by
# format id as in 1502; a name the user types with one of them chooses that
# format, but the Save dialog never proposes them.
resource 'STR#' 1508 "Other format extensions" {
    strings { "" "" "" ".csv .tsv .tab" "" "" "" "" }
}
