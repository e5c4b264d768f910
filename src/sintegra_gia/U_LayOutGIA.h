#pragma once

#include <QString>

#include "U_LayOutSintegra.h"

// The record layouts of the São Paulo GIA file (CR=01, 05, 10, 14, 18, 20 and 31): fixed-width
// lines without separators. Every field is brought to its width, so each record always has its
// length; fields without fill are completed like the SINTEGRA ones (texts cut or blank-filled on
// the right). Money fields hold the amount rounded to two decimals in fifteen digits with two
// implied decimals ("7,5" -> "000000000000750", nothing -> fifteen zeros), exactly, whatever
// the machine's locale.
//
// Created in two steps like every layout: TLayoutBase::Criar<TLayOutGIACR10>().
class TLayOutGIA : public TLayOutSintegra {
    Q_OBJECT
  public:
    explicit TLayOutGIA(QObject* parent = nullptr);

    // The money rule on one value: a value of fewer than 15 characters is read as a decimal
    // number (comma or point; empty as 0), rounded to two decimals and written as fifteen digits
    // with implied decimals (a negative amount keeps its sign in the first position). A value of
    // 15 characters is left as it is.
    static void FormatarMoeda(QString& Valor);

  protected:
    // Runs the money rule on the fields that IsMoeda names.
    void FormatarCampoExportacao(const QString& NomeCampo, QString& Valor) override;
    virtual bool IsMoeda(const QString& /*NomeCampo*/) const { return false; }
};

// CR=01: header of the file (30 characters).
class TLayOutGIACR01 : public TLayOutGIA {
    Q_OBJECT
  public:
    using TLayOutGIA::TLayOutGIA;

  protected:
    void DefinirCampos() override;
};

// CR=05: establishment and period header (165 characters).
class TLayOutGIACR05 : public TLayOutGIA {
    Q_OBJECT
  public:
    using TLayOutGIA::TLayOutGIA;

  protected:
    void DefinirCampos() override;
    bool IsMoeda(const QString& NomeCampo) const override;
};

// CR=10: one per CFOP (147 characters).
class TLayOutGIACR10 : public TLayOutGIA {
    Q_OBJECT
  public:
    using TLayOutGIA::TLayOutGIA;

  protected:
    void DefinirCampos() override;
    bool IsMoeda(const QString& NomeCampo) const override;
};

// CR=14: one per state under an interstate CFOP (144 characters).
class TLayOutGIACR14 : public TLayOutGIA {
    Q_OBJECT
  public:
    using TLayOutGIA::TLayOutGIA;

  protected:
    void DefinirCampos() override;
    bool IsMoeda(const QString& NomeCampo) const override;
};

// CR=18: one per invoice to the free-trade zones (53 characters).
class TLayOutGIACR18 : public TLayOutGIA {
    Q_OBJECT
  public:
    using TLayOutGIA::TLayOutGIA;

  protected:
    void DefinirCampos() override;
    bool IsMoeda(const QString& NomeCampo) const override;
};

// CR=20: one per adjustment sub-item (439 characters); the sub-item keeps its digits.
class TLayOutGIACR20 : public TLayOutGIA {
    Q_OBJECT
  public:
    using TLayOutGIA::TLayOutGIA;

  protected:
    void DefinirCampos() override;
    bool IsMoeda(const QString& NomeCampo) const override;
    void FormatarCampoExportacao(const QString& NomeCampo, QString& Valor) override;
};

// CR=31: one per export registration (17 characters).
class TLayOutGIACR31 : public TLayOutGIA {
    Q_OBJECT
  public:
    using TLayOutGIA::TLayOutGIA;

  protected:
    void DefinirCampos() override;
};
