// `TComponent`: the owner/name tree of the run-time library. An owner frees
// the components it owns when it is destroyed (in reverse order of creation);
// a component freed first leaves its owner's list. Forms, data modules,
// queries and controls all derive from it.
#pragma once

#include <string>
#include <vector>

class TComponent {
 public:
  explicit TComponent(TComponent* owner = nullptr);
  virtual ~TComponent();
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  TComponent* Owner() const { return owner_; }
  const std::string& Name() const { return name_; }
  virtual void SetName(const std::string& name) { name_ = name; }

  // Components owned, in creation order.
  int ComponentCount() const { return static_cast<int>(components_.size()); }
  TComponent* Components(int index) const { return components_.at(index); }
  TComponent* FindComponent(const std::string& name) const;  // case-insensitive

  // Hands the component to another owner (nullptr: nobody frees it).
  void ChangeOwner(TComponent* new_owner);

 private:
  void Insert(TComponent* child);
  void Remove(TComponent* child);

  TComponent* owner_ = nullptr;
  std::string name_;
  std::vector<TComponent*> components_;
  bool destroying_ = false;
};
