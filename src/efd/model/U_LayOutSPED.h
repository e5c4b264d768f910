#pragma once

#include <QString>
#include <QStringList>

#include "U_LayoutBase.h"

// The variants of a SPED file. Only the first three are written by the system: EFD
// Contribuições (PC), EFD ICMS/IPI (II) and the fiscal-integration file (IF), which uses the
// ICMS/IPI record structure. The others exist as codes and descriptions only.
enum TTipoProcessamentoSPED {
    tpsPisCofins,
    tpsIcmsIpi,
    tpsContimatic,
    tpsLalur,
    tpsContabil,
    tpsNFE,
    tpsNFSE,
    tpsCTE,
    tpsFCONT,
    tpsBalancos
};

// Base of every EFD record layout: the variant and the layout version the layout is built for.
// Both are stored before the after-construction step declares the fields, so a record layout's
// DefinirCampos reads them to choose its field list (create it with TLayoutBase::Criar<T>).
class TLayOutSPED : public TLayoutBase {
    Q_OBJECT
  public:
    TLayOutSPED(TTipoProcessamentoSPED pTipoProcessamentoSPED, const QString& pVersaoLayout,
                QObject* parent = nullptr);
    ~TLayOutSPED() override;

    TTipoProcessamentoSPED TipoProcessamentoSPED() const { return FTipoProcessamentoSPED; }
    void SetTipoProcessamentoSPED(TTipoProcessamentoSPED v) { FTipoProcessamentoSPED = v; }
    QString VersaoLayout() const { return FVersaoLayout; }
    void SetVersaoLayout(const QString& v) { FVersaoLayout = v; }

    // The two-letter code ("PC", "II", ...).
    static QString TipoProcessamentoSPEDToString(TTipoProcessamentoSPED TipoProcSPED);
    static QString TipoProcessamentoSPEDToDescricao(TTipoProcessamentoSPED TipoProcSPED);
    // Exact, case-sensitive match of the code; anything else raises EVorstalAlert.
    static TTipoProcessamentoSPED StringToTipoProcessamentoSPED(const QString& Valor);
    // Clears both lists and offers the one variant a user chooses: EFD Contribuições.
    static void MontarComboTipoProcessamento(QStringList& Combo, QStringList& Valores);
    // A select-list item turning a column holding a code into its description; any other
    // value, null included, reads as EFD Contribuições.
    static QString TipoProcessamentoSpedToCaseWhen(const QString& NomeCampo,
                                                   const QString& NomeAlias);

  protected:
    // The base declares no field.
    void DefinirCampos() override;
    // Every field of an EFD line is written without blanks at its ends. A code that names a
    // place, a person, a document, a day or an operation (CEP, municipality and country codes,
    // CNPJ, CPF, document numbers, keys, dates, CFOP) is written empty when the source lacks it:
    // an empty value is not filled, and zeros only read as absent. A real value keeps the fill
    // its field declares; a code whose zero is a value (CST, situation, indicators) keeps its
    // fill. An amount is never filled to its width.
    TEscritaCampo EscritaCampo(const QString& NomeCampo, TTipoCampoLayout Tipo) const override;

  private:
    TTipoProcessamentoSPED FTipoProcessamentoSPED;
    QString FVersaoLayout;
};
