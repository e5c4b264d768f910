#pragma once

// Builders of the bound editors the taxpayer and establishment windows place on their pages:
// each editor is named, bound to a column of the window's data source and added with its label
// to a form layout.

#include <QString>
#include <tuple>

class QFormLayout;
class TClientDataSet;
class TDBCheckBoxVorstal;
class TDBComboBoxVorstal;
class TDBDateTimeEditVorstal;
class TDBEditMascaraVorstal;
class TDBEditVorstal;
class TDataSource;
class TLookupComboVorstal;

namespace CamposCadastro {

TDBEditVorstal* Edit(QFormLayout* Layout, TDataSource* Fonte, const QString& Nome,
                     const QString& Campo, const QString& Rotulo);
TDBEditMascaraVorstal* EditMascara(QFormLayout* Layout, TDataSource* Fonte, const QString& Nome,
                                   const QString& Campo, const QString& Rotulo,
                                   const QString& Mascara);
TDBDateTimeEditVorstal* Data(QFormLayout* Layout, TDataSource* Fonte, const QString& Nome,
                             const QString& Campo, const QString& Rotulo);
// A combo of the CHAVE_COMBO / DESC_COMBO rows of Opcoes.
TDBComboBoxVorstal* Combo(QFormLayout* Layout, TDataSource* Fonte, const QString& Nome,
                          const QString& Campo, const QString& Rotulo, TClientDataSet& Opcoes);
TDBCheckBoxVorstal* Check(QFormLayout* Layout, TDataSource* Fonte, const QString& Nome,
                          const QString& Campo, const QString& Rotulo);
// A lookup through the data module's connection; its handlers are set by the caller.
TLookupComboVorstal* Lookup(QFormLayout* Layout, TDataSource* Fonte, const QString& Nome,
                            const QString& Campo, const QString& Rotulo, int NumMinCaracteres);
// The municipality lookup (two digits at least), the system lookup and the CNAE lookup.
TLookupComboVorstal* LookupMunicipio(QFormLayout* Layout, TDataSource* Fonte, const QString& Nome,
                                     bool SoComValor);
TLookupComboVorstal* LookupSistema(QFormLayout* Layout, TDataSource* Fonte, const QString& Nome);
TLookupComboVorstal* LookupCNAE(QFormLayout* Layout, TDataSource* Fonte, const QString& Nome);
// The taxpayer's six tax-regime combos, in this order: legal nature, activity type, tax
// incidence, credit appropriation, contribution type, cumulative-regime criterion.
std::tuple<TDBComboBoxVorstal*, TDBComboBoxVorstal*, TDBComboBoxVorstal*, TDBComboBoxVorstal*,
           TDBComboBoxVorstal*, TDBComboBoxVorstal*>
CombosRegime(QFormLayout* Layout, TDataSource* Fonte);
// The state of the municipality chosen in the lookup, when its list has one.
QString UFDoMunicipio(const TLookupComboVorstal* Lookup);

}  // namespace CamposCadastro
