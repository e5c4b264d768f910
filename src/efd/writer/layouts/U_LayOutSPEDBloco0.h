#pragma once

#include "U_LayOutSPEDTabela.h"

// The records of block 0: the file header, the block's opening and closing, the establishment,
// accountant and regime records and the registers the later blocks point to. Each declares its
// fields for the file kinds it belongs to (none for the others).

// File header: the taxpayer's data in EFD Contribuições, the establishment's in the other kinds.
class TLayOutSPED0000 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    void DefinirCampos() override;
};

class TLayOutSPED0001 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    void DefinirCampos() override;
};

// The establishment's complementary data (EFD ICMS/IPI, fiscal integration).
class TLayOutSPED0005 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    bool DeclaraPara(TTipoProcessamentoSPED Tipo) const override;
    void DefinirCampos() override;
};

// State registrations as substitute taxpayer (EFD ICMS/IPI, fiscal integration).
class TLayOutSPED0015 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    bool DeclaraPara(TTipoProcessamentoSPED Tipo) const override;
    void DefinirCampos() override;
};

// The accountant. Phone and fax keep their eleven digits, unfilled.
class TLayOutSPED0100 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    void DefinirCampos() override;
};

// The taxpayer's regime (EFD Contribuições); IND_REG_CUM from layout version 3 on, the
// versions compared as numbers ("003" is 3).
class TLayOutSPED0110 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    bool DeclaraPara(TTipoProcessamentoSPED Tipo) const override;
    void DefinirCampos() override;
};

// Gross revenue for the proportional apportionment (EFD Contribuições).
class TLayOutSPED0111 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    bool DeclaraPara(TTipoProcessamentoSPED Tipo) const override;
    void DefinirCampos() override;
};

// One establishment of the taxpayer (EFD Contribuições).
class TLayOutSPED0140 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    bool DeclaraPara(TTipoProcessamentoSPED Tipo) const override;
    void DefinirCampos() override;
};

// A participant. A foreign one (country other than 1058) is written without CNPJ and CPF: the
// country is read from the row being formatted, so format the layout's own rows.
class TLayOutSPED0150 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    void DefinirCampos() override;
    void FormatarCampoExportacao(const QString& NomeCampo, QString& Valor) override;
};

class TLayOutSPED0190 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    void DefinirCampos() override;
};

// An item. The NCM is written as stored, neither completed nor cut; a missing one (empty, or
// the "77000000" the registers and imports store for an item without NCM) is written empty.
// A genre of 0 or 77, or none, is written empty, any other with two digits. The fiscal-integration
// file adds the ERP's fiscal classification.
class TLayOutSPED0200 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    void DefinirCampos() override;
    void FormatarCampoExportacao(const QString& NomeCampo, QString& Valor) override;
};

// A good of the fixed assets (EFD ICMS/IPI, fiscal integration).
class TLayOutSPED0300 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    bool DeclaraPara(TTipoProcessamentoSPED Tipo) const override;
    void DefinirCampos() override;
};

class TLayOutSPED0400 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    void DefinirCampos() override;
};

class TLayOutSPED0450 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    void DefinirCampos() override;
};

// An observation text (EFD ICMS/IPI only).
class TLayOutSPED0460 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    bool DeclaraPara(TTipoProcessamentoSPED Tipo) const override;
    void DefinirCampos() override;
};

// An account of the chart of accounts; EFD Contribuições adds the referenced account and the
// establishment.
class TLayOutSPED0500 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    void DefinirCampos() override;
};

// A cost centre (EFD Contribuições, EFD ICMS/IPI).
class TLayOutSPED0600 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    bool DeclaraPara(TTipoProcessamentoSPED Tipo) const override;
    void DefinirCampos() override;
};

class TLayOutSPED0990 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    void DefinirCampos() override;
};
