/*
 * The classes here describe the lines of block E, one class per record type, and add no data of
 * their own: each takes over the constructors of TLayOutSPEDTabela and overrides its hooks.
 * DeclaraPara answers whether the record exists for a processing kind, DefinirCampos lists its
 * fields, and four classes also adjust a field's text on export. Because the hooks are virtual, a
 * call reaches these overrides only once the object is fully constructed, never from a base
 * constructor. Each class carries Q_OBJECT, so the header has to pass through Qt's moc for the
 * program to link.
 */
#pragma once

#include "U_LayOutSPEDTabela.h"

// The records of block E, the ICMS, ICMS-ST and IPI ledgers of the EFD ICMS/IPI files (declared
// for those kinds only). E110's values default to "0"; the other ledgers write a missing value
// empty. E210 names two fields with accented letters (VL_RETENÇAO_ST, VL_DEDUÇÕES_ST), which
// its query delivers under the same names. The process records (E112, E116, E230, E250) write
// the process origin as the ICMS/IPI file admits it.

class TLayOutSPEDE001 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    // Being const, the check cannot alter the layout, so asking about a record does not define its
    // fields as a side effect.
    bool DeclaraPara(TTipoProcessamentoSPED Tipo) const override;
    // An EFD line tells its values apart only by their order between separators, so the order in
    // which the fields are declared is part of the format.
    void DefinirCampos() override;
};

class TLayOutSPEDE100 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    bool DeclaraPara(TTipoProcessamentoSPED Tipo) const override;
    void DefinirCampos() override;
};

class TLayOutSPEDE110 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    bool DeclaraPara(TTipoProcessamentoSPED Tipo) const override;
    void DefinirCampos() override;
};

class TLayOutSPEDE111 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    bool DeclaraPara(TTipoProcessamentoSPED Tipo) const override;
    void DefinirCampos() override;
};

// Details the E111 adjustment it follows. It overrides the export hook because it carries a
// process origin; E113 details the same adjustment and needs no such override.
class TLayOutSPEDE112 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    bool DeclaraPara(TTipoProcessamentoSPED Tipo) const override;
    void DefinirCampos() override;
    // Valor is a non-const reference: the override edits the text in place and returns nothing,
    // and NomeCampo tells it which field the text belongs to.
    void FormatarCampoExportacao(const QString& NomeCampo, QString& Valor) override;
};

class TLayOutSPEDE113 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    bool DeclaraPara(TTipoProcessamentoSPED Tipo) const override;
    void DefinirCampos() override;
};

// Belongs to E110 rather than to an E111 adjustment, although it carries a process origin as E112
// does.
class TLayOutSPEDE116 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    bool DeclaraPara(TTipoProcessamentoSPED Tipo) const override;
    void DefinirCampos() override;
    void FormatarCampoExportacao(const QString& NomeCampo, QString& Valor) override;
};

class TLayOutSPEDE200 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    bool DeclaraPara(TTipoProcessamentoSPED Tipo) const override;
    void DefinirCampos() override;
};

// The ICMS-ST counterpart of E110, under an E200 line. The two accented names are matched with the
// query's columns, so a rename has to be made on both sides, and the source encoding has to keep
// the accents.
class TLayOutSPEDE210 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    bool DeclaraPara(TTipoProcessamentoSPED Tipo) const override;
    void DefinirCampos() override;
};

class TLayOutSPEDE220 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    bool DeclaraPara(TTipoProcessamentoSPED Tipo) const override;
    void DefinirCampos() override;
};

class TLayOutSPEDE230 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    bool DeclaraPara(TTipoProcessamentoSPED Tipo) const override;
    void DefinirCampos() override;
    void FormatarCampoExportacao(const QString& NomeCampo, QString& Valor) override;
};

class TLayOutSPEDE240 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    bool DeclaraPara(TTipoProcessamentoSPED Tipo) const override;
    void DefinirCampos() override;
};

// Stands to E210 as E116 stands to E110, including the export override for the process origin.
class TLayOutSPEDE250 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    bool DeclaraPara(TTipoProcessamentoSPED Tipo) const override;
    void DefinirCampos() override;
    void FormatarCampoExportacao(const QString& NomeCampo, QString& Valor) override;
};

// Opens a period of the IPI ledger: E510 and E520 belong to it, and E530 details E520.
class TLayOutSPEDE500 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    bool DeclaraPara(TTipoProcessamentoSPED Tipo) const override;
    void DefinirCampos() override;
};

class TLayOutSPEDE510 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    bool DeclaraPara(TTipoProcessamentoSPED Tipo) const override;
    void DefinirCampos() override;
};

class TLayOutSPEDE520 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    bool DeclaraPara(TTipoProcessamentoSPED Tipo) const override;
    void DefinirCampos() override;
};

class TLayOutSPEDE530 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    bool DeclaraPara(TTipoProcessamentoSPED Tipo) const override;
    void DefinirCampos() override;
};

// Closes the block; by the EFD rules its line count includes E001 and this line itself.
class TLayOutSPEDE990 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    bool DeclaraPara(TTipoProcessamentoSPED Tipo) const override;
    void DefinirCampos() override;
};
