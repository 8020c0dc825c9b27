#pragma once

class DatasetGridView;

// Exports what a grid shows to an Excel (BIFF2) file: when the grid's dataset is open and not empty, asks for the
// file, writes the visible columns' titles in row 0 and one row per record below them (a sheet column = the grid
// column's index; numbers as numbers, everything else as text), says "数据导出完毕！" with the file it wrote and
// opens the folder. A file that cannot be written is reported with the cause and nothing more happens. A long
// export shows its progress and can be cancelled (no file is left then). Call inside a command (connectCommand):
// errors are thrown as AppError.

// Grids whose first column is the record number "序号": that column is left out (sheet column A stays empty).
void ExportGridToXls(DatasetGridView *grid);
// Every column from the first.
void ExportGridToXlsAll(DatasetGridView *grid);
