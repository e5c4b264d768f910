#pragma once

#include <QString>
#include <initializer_list>

#include "U_LayoutBase.h"

// Structure version of the SINTEGRA file (record 10's structure code).
enum TTipoProcessamentoSintegra {
    tpsAteConvICMS4001,    // "1"
    tpsAteConvICMS14202,   // "2"
    tpsAteConvVersaoAtual  // "3"
};

// The base of the SINTEGRA record layouts: fixed-width lines of 126 characters. Only the
// current structure (tpsAteConvVersaoAtual) declares fields; the older ones format empty lines.
// Every field is brought to its width, so a line always has its 126 characters whatever the
// values: fields the table fills are filled or cut as declared, the others (record types,
// states, one-character codes, converted dates) are cut to their width and completed with
// blanks on the right (texts) or zeros on the left (numbers and dates).
//
// Created in two steps like every layout: TLayoutBase::Criar<TLayOutSintegraS010>(Versao).
class TLayOutSintegra : public TLayoutBase {
    Q_OBJECT
  public:
    explicit TLayOutSintegra(TTipoProcessamentoSintegra Tipo, QObject* parent = nullptr);

    TTipoProcessamentoSintegra TipoProcessamentoSintegra() const {
        return FTipoProcessamentoSintegra;
    }

    // "1", "2" or "3"; any other text raises EVorstalAlert.
    static TTipoProcessamentoSintegra StringToTipoProcessamentoSintegra(const QString& Codigo);
    static QString TipoProcessamentoSintegraToString(TTipoProcessamentoSintegra Tipo);
    static QString TipoProcessamentoSintegraToDescricao(TTipoProcessamentoSintegra Tipo);

    // The value rules of the record hooks, one value in place.
    // A value holding "/" read as dd/mm/yyyy becomes yyyymmdd ("00000000" when it cannot be
    // read); any other value is left alone.
    static void RegraData(QString& Valor);
    // The amount's decimal comma removed: implied decimals.
    static void RemoverVirgula(QString& Valor);
    // "0", "00", "000" and empty are no series.
    static void RegraSerie(QString& Valor);
    // A one- or two-digit rate becomes hundredths ("7" -> "0700", "12" -> "1200"); letters and
    // "CANC" are left alone.
    static void RegraAliquota(QString& Valor);

  protected:
    // How a field is completed to its width.
    enum TPreenchimento {
        pZerosEsquerda,
        pBrancosDireita,
        pBrancosEsquerda,
        pNenhum,
        pZerosDireita
    };
    struct TCampo {
        const char* Nome;
        const char* Descricao;
        TTipoCampoLayout Tipo;
        int Tamanho;
        int Decimal;
        TPreenchimento Preenchimento;
        const char* Padrao;
        bool SomenteDataSet = false;
    };
    // Declares the table in order (positions follow from the widths) when the version is the
    // current one.
    void Declarar(std::initializer_list<TCampo> Campos);
    // An older structure declares no field: its row dataset keeps one placeholder column, so
    // rows can still be loaded and each formats as an empty line.
    void CriarDataSetDados() override;

    TTipoProcessamentoSintegra FTipoProcessamentoSintegra;
};

// Record 10: master record of the establishment.
class TLayOutSintegraS010 : public TLayOutSintegra {
    Q_OBJECT
  public:
    using TLayOutSintegra::TLayOutSintegra;

  protected:
    void DefinirCampos() override;
    void FormatarCampoExportacao(const QString& NomeCampo, QString& Valor) override;
};

// Record 11: address and contact of the establishment.
class TLayOutSintegraS011 : public TLayOutSintegra {
    Q_OBJECT
  public:
    using TLayOutSintegra::TLayOutSintegra;

  protected:
    void DefinirCampos() override;
};

// Record 50: invoice totals per CFOP and ICMS rate.
class TLayOutSintegraS050 : public TLayOutSintegra {
    Q_OBJECT
  public:
    using TLayOutSintegra::TLayOutSintegra;

  protected:
    void DefinirCampos() override;
    void FormatarCampoExportacao(const QString& NomeCampo, QString& Valor) override;
};

// Record 54: invoice items.
class TLayOutSintegraS054 : public TLayOutSintegra {
    Q_OBJECT
  public:
    using TLayOutSintegra::TLayOutSintegra;

  protected:
    void DefinirCampos() override;
    void FormatarCampoExportacao(const QString& NomeCampo, QString& Valor) override;
};

// Record 60M: one Z reduction. VLR_CANCELADO is loaded for the writer, never written.
class TLayOutSintegraS060M : public TLayOutSintegra {
    Q_OBJECT
  public:
    using TLayOutSintegra::TLayOutSintegra;

  protected:
    void DefinirCampos() override;
    void FormatarCampoExportacao(const QString& NomeCampo, QString& Valor) override;
};

// Record 60A: the day's totals of one ECF per rate, tax-situation letter or "CANC".
class TLayOutSintegraS060A : public TLayOutSintegra {
    Q_OBJECT
  public:
    using TLayOutSintegra::TLayOutSintegra;

  protected:
    void DefinirCampos() override;
    void FormatarCampoExportacao(const QString& NomeCampo, QString& Valor) override;
};

// Record 60I: coupon items.
class TLayOutSintegraS060I : public TLayOutSintegra {
    Q_OBJECT
  public:
    using TLayOutSintegra::TLayOutSintegra;

  protected:
    void DefinirCampos() override;
    void FormatarCampoExportacao(const QString& NomeCampo, QString& Valor) override;
};

// Record 74: inventory.
class TLayOutSintegraS074 : public TLayOutSintegra {
    Q_OBJECT
  public:
    using TLayOutSintegra::TLayOutSintegra;

  protected:
    void DefinirCampos() override;
    void FormatarCampoExportacao(const QString& NomeCampo, QString& Valor) override;
};

// Record 75: product codes.
class TLayOutSintegraS075 : public TLayOutSintegra {
    Q_OBJECT
  public:
    using TLayOutSintegra::TLayOutSintegra;

  protected:
    void DefinirCampos() override;
    void FormatarCampoExportacao(const QString& NomeCampo, QString& Valor) override;
};

// Record 90: the file's totals, filled by the writer.
class TLayOutSintegraS090 : public TLayOutSintegra {
    Q_OBJECT
  public:
    using TLayOutSintegra::TLayOutSintegra;

  protected:
    void DefinirCampos() override;
};
