// One app of a cross-promotion descriptor's list: its title, the address of its icon and its
// package identifier (the store link, and how this game recognises its own entry).
#pragma once

#include <string>

struct AppItem {
  std::string AppTitle;
  std::string IconUrl;
  std::string Id;

  void Print() const;
};
