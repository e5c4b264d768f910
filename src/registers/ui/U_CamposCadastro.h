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

// The descriptive editors an establishment and its history rows share, named as the columns
// they edit. The windows derive from it so each editor stays a member of the window.
struct TCamposEstabelecimento {
    TDBEditVorstal* E_NOM_ESTABELECIMENTO = nullptr;
    TDBEditVorstal* E_NOM_FANTASIA = nullptr;
    TDBEditVorstal* E_NUM_IE_ESTABELECIMENTO = nullptr;
    TDBEditVorstal* E_NUM_IM_ESTABELECIMENTO = nullptr;
    TDBEditVorstal* E_NUM_SUFRAMA_ESTABELECIMENTO = nullptr;
    TDBComboBoxVorstal* DBC_FLG_IND_ESCRI = nullptr;
    TDBComboBoxVorstal* DBC_FLG_IND_ATIVIDADE = nullptr;
    TDBComboBoxVorstal* DBC_FLG_PERFIL = nullptr;
    TDBEditVorstal* E_END_LOGR_ESTABELECIMENTO = nullptr;
    TDBEditVorstal* E_END_NUM_ESTABELECIMENTO = nullptr;
    TDBEditVorstal* E_END_COMPL_ESTABELECIMENTO = nullptr;
    TDBEditVorstal* E_END_BAIRRO_ESTABELECIMENTO = nullptr;
    TDBEditMascaraVorstal* E_END_CEP = nullptr;
    TDBEditMascaraVorstal* E_END_FONE = nullptr;
    TDBEditMascaraVorstal* E_END_FAX = nullptr;
    TDBEditVorstal* E_END_CONTATO = nullptr;
    TDBEditVorstal* E_NOM_EMAIL = nullptr;
    TLookupComboVorstal* LC_COD_FMUNICIPIO = nullptr;
    TLookupComboVorstal* LC_COD_FSISTEMA = nullptr;
    TLookupComboVorstal* LC_COD_CNAE = nullptr;
};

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
// Places the establishment's descriptive editors in Campos, in the windows' order. Leaving the
// state registration keeps its digits only, unless it is exactly "ISENTO".
void CamposEstabelecimento(QFormLayout* Layout, TDataSource* Fonte, bool MunicipioSoComValor,
                           TCamposEstabelecimento& Campos);
// The state of the municipality chosen in the lookup, when its list has one.
QString UFDoMunicipio(const TLookupComboVorstal* Lookup);

}  // namespace CamposCadastro
