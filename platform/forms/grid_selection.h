// A data grid whose rows can be selected several at a time
// (`TDBGridSelecao`) and its list of selected rows (`TBookmarkList`).
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/db/dataset.h"
#include "platform/forms/grids.h"

// The selected rows of a multi-select grid: bookmarks of its data set, kept
// in the data set's order whatever the order of selection. A re-read of the
// data set drops them.
class TBookmarkList {
 public:
  int Count() const { return static_cast<int>(linhas_.size()); }
  TBookmark Items(int index) const { return linhas_.at(index).second; }
  // Selects the current row of `dados` (once).
  void SelecionaAtual(const TDataSet& dados) {
    const std::pair<int, TBookmark> linha{dados.RecNo(), dados.GetBookmark()};
    const auto lugar = std::lower_bound(linhas_.begin(), linhas_.end(), linha);
    if (lugar == linhas_.end() || *lugar != linha) linhas_.insert(lugar, linha);
  }
  void Clear() { linhas_.clear(); }

 private:
  std::vector<std::pair<int, TBookmark>> linhas_;  // (position in the data set, bookmark)
};

// Read only, multi-row selection.
class TDBGridSelecao : public TDBGrid {
 public:
  explicit TDBGridSelecao(TComponent* owner) : TDBGrid(owner) {}
  TBookmarkList SelectedRows;
};
