// The bundle of a declared data set, and the write statements of a table.
#include "core/forms/declared_data_set.h"

#include "core/dbhelpers/db_helpers.h"

namespace {

// Writes the rows the user just changed and clears the cache of them.
void WriteChanges(TDataSet* data_set) {
  // The order matters: CommitUpdates empties the cache, so it may only run once ApplyUpdates has
  // succeeded. If the write throws, the changes are still cached.
  data_set->ApplyUpdates();
  data_set->CommitUpdates();
}

}  // namespace

TDeclaredDataSet DeclareDataSet(TComponent* owner, const TDataSetDeclaration& d) {
  TDeclaredDataSet built;
  built.query = new TQuery(owner);
  built.query->SetName(d.query_name);
  built.query->SetDatabaseName("Data_Base");
  built.query->SQL().SetText(d.select);
  built.query->SetCachedUpdates(true);

  built.update = new TUpdateSQL(owner);
  built.update->SetName(d.update_name);
  built.update->InsertSQL().SetText(d.write.insert);
  built.update->ModifySQL().SetText(d.write.modify);
  built.update->DeleteSQL().SetText(d.write.remove);
  built.query->SetUpdateObject(built.update);

  built.source = new TDataSource(owner);
  built.source->SetName(d.source_name);
  built.source->SetDataSet(built.query);

  if (!d.key_sequence.empty() || d.parent || d.after_insert) {
    TQuery* q = built.query;
    // The lambda copies the texts and the form's handler, so the declaration may be a temporary.
    // The parent is held only as a pointer and must stay alive for as long as rows are inserted.
    built.query->AfterInsert = [q, sequence = d.key_sequence, key = d.key, parent = d.parent,
                                parent_key = d.parent_key, after = d.after_insert](TDataSet* data_set) {
      // The number is drawn when the row is inserted, not when it is posted. The form's own
      // handler runs last and so finds the key and the parent's key already filled in.
      if (!sequence.empty()) q->FieldByName(key)->SetAsFloat(ProximoSequencial(sequence));
      if (parent) q->FieldByName(parent_key)->SetValue(parent->FieldByName(parent_key)->Value());
      if (after) after(data_set);
    };
  }
  built.query->BeforePost = d.before_post;
  if (d.write_each_change) {
    built.query->AfterPost = WriteChanges;
    built.query->AfterDelete = WriteChanges;
  }
  return built;
}

TWriteStatements TableWriteStatements(const std::string& table, std::span<const char* const> columns,
                                      const std::string& key, const std::string& tag,
                                      std::initializer_list<std::pair<const char*, const char*>> values) {
  // The space travels with the tag, so an empty tag leaves a single space after the verb.
  const std::string verb_tag = tag.empty() ? "" : " " + tag;
  std::string names, inserted, sets;
  for (const char* column : columns) {
    std::string value = std::string(":") + column;
    // An expression replaces the parameter in both the insert and the modify, so a column given
    // SYSDATE is set by the database on each write.
    for (const auto& [name, expression] : values)
      if (name == std::string(column)) value = expression;
    names += (names.empty() ? "" : ", ") + std::string(column);
    inserted += (inserted.empty() ? "" : ", ") + value;
    if (column != key) sets += (sets.empty() ? "" : ", ") + std::string(column) + " = " + value;
  }
  // The OLD_ prefix makes TUpdateSQL bind the value read before the edit. For table T with columns
  // ID and NOME keyed by ID, the modify is UPDATE T SET NOME = :NOME WHERE ID = :OLD_ID.
  const std::string by_key = " WHERE " + key + " = :OLD_" + key;
  return {.insert = "INSERT" + verb_tag + " INTO " + table + " (" + names + ") VALUES (" + inserted + ")",
          .modify = "UPDATE" + verb_tag + " " + table + " SET " + sets + by_key,
          .remove = "DELETE" + verb_tag + " FROM " + table + by_key};
}
