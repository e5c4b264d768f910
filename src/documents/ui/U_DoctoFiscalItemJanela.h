#pragma once

#include <QString>

#include "U_DoctoFiscalFilhoJanela.h"

class QWidget;
class TDoctoFiscal;
class TClientDataSet;
class TDataSource;
class TDBComboBoxVorstal;
class TDBEditVorstal;
class TLookupComboVorstal;

// What the goods and service item editors of a fiscal document share: their bound editors, the
// logged taxpayer and tenant, and the lookup row of a combo's chosen key.
namespace DoctoFiscalItemJanela {

using DoctoFiscalFilhoJanela::ContribuinteLogado;
using DoctoFiscalFilhoJanela::LicencaLogada;

// A lookup combo bound to the column, searching from the first typed character, "Nenhum" "0".
TLookupComboVorstal* NovoLookup(QWidget* Pai, TDataSource* Fonte, const QString& Nome,
                                const QString& Campo);
TDBEditVorstal* NovoEdit(QWidget* Pai, TDataSource* Fonte, const QString& Nome,
                         const QString& Campo);
// A fixed-choice combo bound to the column, filled with the texts and their codes.
TDBComboBoxVorstal* NovoComboFixo(QWidget* Pai, TDataSource* Fonte, const QString& Nome,
                                  const QString& Campo, const QStringList& Textos,
                                  const QStringList& Valores);

// A new item row takes the document's key; the establishment, participant and system editors show
// it, disabled, and the document-kind combo its text.
void CopiarChaveNovoItem(const TDoctoFiscal& Documento, TClientDataSet* DataSet,
                         TLookupComboVorstal* Estabelecimento, TLookupComboVorstal* Participante,
                         TLookupComboVorstal* Sistema, TDBComboBoxVorstal* TipoDocto);

// The lookup dataset positioned on the row of the combo's key (the bound column's value, else
// the chosen item's); nullptr when the lookup holds no such row.
TClientDataSet* LinhaDoLookup(TLookupComboVorstal* Combo);

// The row's column as text; "" when the column is absent.
QString TextoDaLinha(const TClientDataSet* Linha, const char* Coluna);

}  // namespace DoctoFiscalItemJanela
