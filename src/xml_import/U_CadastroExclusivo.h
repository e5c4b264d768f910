#pragma once

// While a folder run has several importers at work, the registers documents of different
// emitters may both create (the participants of foreign parties, whose code is drawn from the
// highest one, the recipients of own-issue documents, carriers, units, products, GTINs, ECFs)
// are looked up and written by one importer at a time: the holder of the process-wide lock. A
// register's row is committed before the lock is let go, so the next importer finds it. Given
// false, it locks nothing (a run with one importer).
class TCadastroExclusivo {
  public:
    explicit TCadastroExclusivo(bool Ativo);
    ~TCadastroExclusivo();
    TCadastroExclusivo(const TCadastroExclusivo&) = delete;
    TCadastroExclusivo& operator=(const TCadastroExclusivo&) = delete;

  private:
    const bool FAtivo;
};
