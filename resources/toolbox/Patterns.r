# The standard patterns every Mac offered: 'PAT#' 0, 38 patterns of 8 rows,
# black first and white twentieth, as in the classic paint palette.
resource 'PAT#' 0 purgeable {
    int16 38
    hex "FFFFFFFFFFFFFFFF"  # black
    hex "DDFF77FFDDFF77FF"
    hex "DD77DD77DD77DD77"  # dark gray
    hex "AA55AA55AA55AA55"  # gray
    hex "55FF55FF55FF55FF"
    hex "AAAAAAAAAAAAAAAA"
    hex "EEDDBB77EEDDBB77"
    hex "8888888888888888"
    hex "B130031BD8C00C8D"
    hex "8010022001084004"
    hex "FF888888FF888888"
    hex "FF808080FF080808"  # bricks
    hex "8000000000000000"
    hex "8040200002040800"
    hex "8244394482010101"
    hex "F87422478F172271"
    hex "55A04040550A0404"
    hex "2050888888880502"
    hex "BF00BFBFB0B0B0B0"
    hex "0000000000000000"  # white
    hex "8000080080000800"
    hex "8800220088002200"  # light gray
    hex "8822882288228822"
    hex "AA00AA00AA00AA00"
    hex "FF00FF00FF00FF00"
    hex "1122448811224488"
    hex "FF000000FF000000"
    hex "0102040810204080"
    hex "AA00800088008000"
    hex "FF80808080808080"
    hex "081C22C180010204"
    hex "8814224188412214"
    hex "77898F8F7798F8F8"
    hex "0008142A552A1408"
    hex "40A00000040A0000"
    hex "8142241818244281"
    hex "0F0F0F0FF0F0F0F0"
    hex "7FBFDFEFF7FBFDFE"
}
