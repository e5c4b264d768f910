#pragma once

#include <memory>
#include <vector>

// An owning, ordered list of items of one class: Add appends a new item (created with its own
// owned objects) and returns it; Items counts from 0. Freeing the list frees its items.
template <typename TItem>
class TColecaoNFe {
  public:
    TColecaoNFe() = default;
    TColecaoNFe(const TColecaoNFe&) = delete;
    TColecaoNFe& operator=(const TColecaoNFe&) = delete;

    TItem* Add() {
        FItens.push_back(std::make_unique<TItem>());
        return FItens.back().get();
    }
    TItem* Items(int Index) const { return FItens.at(size_t(Index)).get(); }
    int Count() const { return int(FItens.size()); }

  private:
    std::vector<std::unique_ptr<TItem>> FItens;
};
