/*
 * Checks a PIS or COFINS amount to collect, labels and formats its columns, and builds the SQL
 * that lists a taxpayer's amounts within the logged licence. It also converts the contribution
 * type between enum, one-letter code and description, all from the table kTipos. The listing works
 * on the instance's cod_fcontribuinte, which must be set before the SQL is requested, whereas the
 * type conversions and the revenue code search are static.
 */
#include "U_ContribuicoesRecolhimento.h"

#include <array>

#include "U_DM_Dados.h"
#include "U_Field.h"
#include "U_FiltroLicenca.h"
#include "U_PesquisaTabelaCodigo.h"
#include "U_TiposFiscaisGenerico.h"
#include "U_VorstalException.h"

using namespace PesquisaTabelaCodigo;

namespace {

// The position of a row is the value of its enum constant: rcCOFINS is 1 and so finds "C" and
// "COFINS". A new type needs its row at the same position as in the enum, and a larger array size.
constexpr std::array<TItemTipoFiscal, 2> kTipos = {{
    {"rcPIS", "P", "PIS"},
    {"rcCOFINS", "C", "COFINS"},
}};

QString LicencaLogada() {
    // Without the data module the licence is an empty string, which is then what FiltroLicenca
    // receives.
    return DM_Dados != nullptr ? DM_Dados->DadosLogin.chave_licenca : QString();
}

}  // namespace

TContribuicoesRecolhimento::TContribuicoesRecolhimento(TConexaoServidor* ConexaoServidor,
                                                       QObject* parent)
    : TClasseNegocio(ConexaoServidor, parent) {
    // Names the column to be stored as null when no payment date is given; the semicolon ends the
    // entry.
    FCamposSetNULL = QStringLiteral("dta_pagamento;");
}

void TContribuicoesRecolhimento::EfetuarPreValidacao() {
    TClasseNegocio::EfetuarPreValidacao();
    // A deletion needs only the base's check, so a record with incomplete fields can still be
    // removed.
    if (FTipoOperacao == toExclusao)
        return;
    if (flg_tipo_recolhimento.trimmed().isEmpty())
        throw EVorstalError(QStringLiteral("O Tipo de Recolhimento é obrigatório!"));
    if (cod_campo_bloco_m.trimmed().isEmpty())
        throw EVorstalError(QStringLiteral("O Número do Campo é obrigatório!"));
    if (cod_receita.trimmed().isEmpty())
        throw EVorstalError(QStringLiteral("O Código da Receita é obrigatório!"));
    if (dta_competencia.Vazia())
        throw EVorstalError(QStringLiteral("A Data de Competência é obrigatória!"));
    // The amount starts at 0, so one that was never filled in is refused along with negative ones.
    if (vlr_recolhimento <= 0)
        throw EVorstalError(QStringLiteral("O Valor do recolhimento é obrigatório!"));
}

QString TContribuicoesRecolhimento::RetornarDescCampo(const QString& NomeCampo) {
    // The names must be in upper case, because the incoming name is upper-cased before the
    // comparison. The descriptions contain accents and are therefore decoded as UTF-8 below.
    static const struct {
        const char* Campo;
        const char* Descricao;
    } kCampos[] = {
        {"COD_FCONTRIBUINTE", "Contribuinte"},
        {"FLG_TIPO_RECOLHIMENTO", "Tipo"},
        {"DES_TIPO_RECOLHIMENTO", "Tipo Recolhimento"},
        {"COD_CAMPO_BLOCO_M", "Campo Bloco M200"},
        {"COD_RECEITA", "Código Receita"},
        {"DES_RECEITA", "Descrição Receita"},
        {"DTA_COMPETENCIA", "Competência"},
        {"DTA_PAGAMENTO", "Pagamento"},
        {"VLR_RECOLHIMENTO", "Vlr.Recol."},
    };
    const QString n = NomeCampo.toUpper();
    for (const auto& c : kCampos)
        if (n == QLatin1String(c.Campo))
            return QString::fromUtf8(c.Descricao);
    // An unlisted column is labelled with its own name in upper case, so "vlr_outro" gives
    // "VLR_OUTRO" rather than an empty title.
    return n;
}

void TContribuicoesRecolhimento::FormatarCampoDataSet(TField* Campo) {
    TClasseNegocio::FormatarCampoDataSet(Campo);
    if (Campo != nullptr && Campo->FieldName().toUpper() == QLatin1String("VLR_RECOLHIMENTO")) {
        // The display format groups thousands and the edit format does not, so the user types
        // 1234.50 without a grouping sign; both keep two decimals.
        Campo->SetDisplayFormat(QStringLiteral("#,##0.00"));
        Campo->SetEditFormat(QStringLiteral("0.00"));
    }
}

QString TContribuicoesRecolhimento::SQLListaCadastro() {
    // Both revenue code tables are joined on the same cod_receita, so one code may find a row in
    // each; the case on the type then picks the description of the right contribution. The left
    // joins keep amounts whose code is in neither table, and coalesce shows those as '-'. The
    // column des_contribuinte is filled with blanks only.
    return QStringLiteral(
               "select r.cod_fcontribuinte, '    ' as des_contribuinte, r.dta_competencia, "
               "r.vlr_recolhimento, r.flg_tipo_recolhimento, case r.flg_tipo_recolhimento when "
               "'P' then 'PIS' when 'C' then 'COFINS' else '-' end as des_tipo_recolhimento, "
               "r.cod_campo_bloco_m, r.cod_receita, case r.flg_tipo_recolhimento when 'P' then "
               "coalesce(rp.des_tipo_receita_pis, '-') when 'C' then "
               "coalesce(rc.des_tipo_receita_cofins, '-') else '-' end as des_receita, "
               "r.dta_pagamento from tab_fcontribuicoes_recto r left join tab_tipo_receita_pis "
               "rp on rp.cod_tipo_receita_pis = r.cod_receita left join "
               "tab_tipo_receita_cofins rc on rc.cod_tipo_receita_cofins = r.cod_receita where "
               "r.cod_fcontribuinte = ") +
           Texto(cod_fcontribuinte) + FiltroLicenca(LicencaLogada(), QStringLiteral("r")) +
           QStringLiteral(
               " order by r.flg_tipo_recolhimento, r.cod_campo_bloco_m, r.cod_receita, "
               "r.dta_competencia");
}

QString TContribuicoesRecolhimento::MontarSQLInclusaoIntegracao(TClientDataSet* /*DataSet*/) {
    return QString();
}

QString TContribuicoesRecolhimento::TipoRecolhimentoContribuicoesToString(
    TTipoRecolhimentoContribuicoes Tipo) {
    return TiposFiscaisGenerico::Codigo(kTipos, static_cast<int>(Tipo));
}

QString TContribuicoesRecolhimento::TipoRecolhimentoContribuicoesToDescricao(
    TTipoRecolhimentoContribuicoes Tipo) {
    return TiposFiscaisGenerico::Descricao(kTipos, static_cast<int>(Tipo));
}

TTipoRecolhimentoContribuicoes TContribuicoesRecolhimento::StringToTipoRecolhimentoContribuicoes(
    const QString& Valor) {
    const int i = TiposFiscaisGenerico::Procurar(kTipos, Valor);
    // A negative index means no row matched; casting it would produce a value outside the enum, so
    // it has to be stopped first.
    if (i < 0)
        throw EVorstalException(QStringLiteral("Tipo de Recolhimento Inexistente ou Inválido!..."));
    return static_cast<TTipoRecolhimentoContribuicoes>(i);
}

void TContribuicoesRecolhimento::MontarComboTipoRecolhimentoContribuicoes(QStringList& Itens,
                                                                          QStringList& Valores) {
    TiposFiscaisGenerico::MontarCombo(kTipos, Itens, Valores);
}

void TContribuicoesRecolhimento::MontarDataSetTipoRecolhimentoContribuicoes(
    TClientDataSet* DataSet) {
    TiposFiscaisGenerico::MontarDataSet(kTipos, DataSet, 2, 255,
                                        TiposFiscaisGenerico::MensagemDataSetNaoInformado());
}

QString TContribuicoesRecolhimento::SQLComboCodigoReceita(const QString& Valor,
                                                          TTipoRecolhimentoContribuicoes Tipo) {
    // The table, key and description names differ only in this suffix: rcCOFINS gives
    // tab_tipo_receita_cofins and r.cod_tipo_receita_cofins. Any value other than rcPIS takes the
    // COFINS names.
    const QString imposto = Tipo == rcPIS ? QStringLiteral("pis") : QStringLiteral("cofins");
    TConsultaCodigo c;
    c.Tabela = QStringLiteral("tab_tipo_receita_") + imposto + QStringLiteral(" r");
    c.Chave = QStringLiteral("r.cod_tipo_receita_") + imposto;
    c.Descricao =
        Concatenar({c.Chave, Separador(), QStringLiteral("r.des_tipo_receita_") + imposto});
    return SQLPesquisa(c, Valor);
}
