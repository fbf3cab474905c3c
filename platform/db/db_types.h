// Enumerations shared by the database components: field and parameter types,
// data set states, update kinds and actions, locate options and the events
// a data set sends to its data sources. Plain values only; the classes that
// use them live in their own headers.
#pragma once

#include <set>

enum TFieldType {
  ftUnknown, ftString, ftSmallint, ftInteger, ftWord, ftBoolean, ftFloat, ftCurrency, ftBCD,
  ftDate, ftTime, ftDateTime, ftBytes, ftVarBytes, ftAutoInc, ftBlob, ftMemo, ftGraphic,
  ftFmtMemo, ftFixedChar, ftWideString, ftLargeint
};

enum TParamType { ptUnknown, ptInput, ptOutput, ptInputOutput, ptResult };

enum TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert, dsSetKey, dsCalcFields, dsFilter };

enum TUpdateStatus { usUnmodified, usModified, usInserted, usDeleted };
enum TUpdateKind { ukModify, ukInsert, ukDelete };
enum TUpdateAction { uaFail, uaAbort, uaSkip, uaRetry, uaApplied };

enum TLocateOption { loCaseInsensitive, loPartialKey };
using TLocateOptions = std::set<TLocateOption>;

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

// What a data set tells the data sources (and through them the controls and
// detail queries) linked to it.
enum TDataEvent {
  deFieldChange,     // a field's value changed (the field is passed along)
  deRecordChange,    // the current record's values changed
  deDataSetChange,   // opened, closed, refreshed, or many rows changed
  deDataSetScroll,   // the current record moved
  deUpdateRecord,    // about to post: controls write their pending text
  deUpdateState,     // the state changed (browse, edit, insert ...)
};

// A bookmark is the position of a record in the data set's store.
using TBookmark = int;

bool IsNumericFieldType(TFieldType type);
bool IsDateFieldType(TFieldType type);
bool IsBlobFieldType(TFieldType type);
