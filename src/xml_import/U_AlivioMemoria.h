#pragma once

// The heap's return to the system between the documents of a run. Each return costs the next
// allocations a page fault apiece, and what one document frees the next one reuses: within a
// run of many documents the heap is given back once, when the run ends, and the documents
// only let the events through.
namespace AlivioMemoria {

// A run of documents while the object lives; runs nest, and the outermost one gives the heap
// back when it ends.
class TRodada {
  public:
    TRodada();
    ~TRodada();
    TRodada(const TRodada&) = delete;
    TRodada& operator=(const TRodada&) = delete;
};

// After a document or an item: within a run the waiting events go through; outside one the
// heap is given back as well (FuncoesBasicas::TrimAppMemorySize).
void Aliviar();

}  // namespace AlivioMemoria
