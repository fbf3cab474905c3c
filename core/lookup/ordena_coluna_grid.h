// The title-click sort of a data grid over a query: rewrites the query's SQL
// to order by the clicked column, alternating ascending and descending, and
// keeps the WHERE condition and the parameters. The direction is read back
// from the SQL text; nothing is kept here. Grids over other data sets are
// left alone. The column name is written as a quoted identifier.
#pragma once

class TDBGrid;
class TColumn;

void OrdenaColunaGrid(TDBGrid* Grid, TColumn* Column);
