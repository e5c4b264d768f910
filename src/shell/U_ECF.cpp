/*
 * Keeps one registration period of an ECF unit, checks it before it is stored and builds the
 * queries that list units. The contributor, establishment and licence come from the parent
 * establishment, copied at construction and again before each child listing. EfetuarPreValidacao
 * looks only at the object's own fields, while EfetuarValidacao asks the database for a
 * conflicting period. Both report a refusal by throwing.
 */
#include "U_ECF.h"

#include <QDate>

#include "U_ConexaoServidor.h"
#include "U_DM_Dados.h"
#include "U_Estabelecimento.h"
#include "U_FiltroLicenca.h"
#include "U_PesquisaSemAcento.h"
#include "U_VorstalException.h"

TECF::TECF(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai, QObject* parent)
    : TClasseNegocioFilho(ConexaoServidor, ObjetoPai, parent) {
    // Inside a constructor the virtual call resolves to this class's version, so an override in a
    // subclass does not run here.
    if (ObjetoPai != nullptr)
        AcertarChaveObjetoFilho(ObjetoPai);
}

TECF::~TECF() = default;

// The cast gives null for a null parent or one that is not a TEstabelecimento, and the keys then
// keep their present values.
void TECF::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) {
    const auto* pai = qobject_cast<const TEstabelecimento*>(ObjetoPai);
    if (pai == nullptr)
        return;
    cod_fcontribuinte = pai->cod_fcontribuinte;
    cod_festabelecimento = pai->cod_festabelecimento;
    Setcnpj_licenca(pai->cnpj_licenca());
}

QString TECF::SQLListarFilhos() {
    // Copies the keys again because the parent may have moved to another establishment since this
    // object was built.
    if (FObjetoNegocioPai != nullptr)
        AcertarChaveObjetoFilho(FObjetoNegocioPai);
    // The licence filter is joined directly to the second condition, so its text has to bring its
    // own leading blank and AND.
    return QStringLiteral(
               "select * from tab_fecf where cod_fcontribuinte = %1 "
               "and cod_festabelecimento = %2%3 order by cod_fecf")
        .arg(TConexaoServidor::Texto(cod_fcontribuinte),
             TConexaoServidor::Texto(cod_festabelecimento), FiltroLicenca(cnpj_licenca()));
}

// The base class checks come first, and the first missing field ends the check, so the user sees
// one message at a time.
void TECF::EfetuarPreValidacao() {
    TClasseNegocioFilho::EfetuarPreValidacao();
    if (cod_fecf <= 0)
        throw EVorstalAlert(QStringLiteral("O código do ECF deve ser informado!"));
    if (cod_fmodelo.isEmpty())
        throw EVorstalAlert(QStringLiteral("O Modelo do documento fiscal deve ser informado!"));
    if (num_fab_ecf.isEmpty())
        throw EVorstalAlert(QStringLiteral("O número de fabricação do ECF deve ser informado!"));
    if (cod_fcfop <= 0)
        throw EVorstalAlert(
            QStringLiteral("O Código Fiscal de Operação (CFOP) deve ser informado!"));
}

void TECF::EfetuarValidacao() {
    TClasseNegocioFilho::EfetuarValidacao();
    // Other operations store no period, so they skip the query.
    if (FTipoOperacao != toInclusao && FTipoOperacao != toAlteracao)
        return;
    // Another stored period of the same unit (the row being written has the same registration
    // date) that meets [registration, inactivation or 01/01/2100] of this one.
    const QString fim = QStringLiteral("date '2100-01-01'");
    const QString registro = FConexaoServidor->DateToDateSQL(dta_registro);
    const QString inativacao =
        dta_inativacao.Vazia() ? fim : FConexaoServidor->DateToDateSQL(dta_inativacao);
    TClientDataSet ds;
    // Two closed periods meet when each starts no later than the other ends. With 01/01/2020 to
    // 31/12/2020 stored, a new open period from 31/12/2020 is refused, because the shared day
    // counts, while one from 01/01/2021 passes. A stored row without an inactivation date runs to
    // 2100 through the coalesce.
    FConexaoServidor->AbrirSQL(QStringLiteral("select 1 from tab_fecf where cod_fcontribuinte = %1 "
                                              "and cod_festabelecimento = %2 and cod_fecf = %3 "
                                              "and dta_registro <> %4 and dta_registro <= %5 "
                                              "and coalesce(dta_inativacao, %6) >= %4")
                                   .arg(TConexaoServidor::Texto(cod_fcontribuinte),
                                        TConexaoServidor::Texto(cod_festabelecimento),
                                        QString::number(cod_fecf), registro, inativacao, fim),
                               ds);
    if (!ds.IsEmpty())
        throw EVorstalError(QStringLiteral("ECF já cadsatrado com esta data."));
}

// Accepts the field name in any case; a name outside the list comes back in upper case as its own
// caption.
QString TECF::RetornarDescCampo(const QString& NomeCampo) {
    const QString n = NomeCampo.toUpper();
    if (n == QLatin1String("COD_FCONTRIBUINTE"))
        return QStringLiteral("Contribuinte");
    if (n == QLatin1String("COD_FESTABELECIMENTO"))
        return QStringLiteral("Estabelecimento");
    if (n == QLatin1String("COD_FECF"))
        return QStringLiteral("Cód. ECF");
    if (n == QLatin1String("COD_FMODELO"))
        return QStringLiteral("Modelo");
    if (n == QLatin1String("NUM_FAB_ECF"))
        return QStringLiteral("Núm. Fabricação");
    if (n == QLatin1String("MODELO_ECF"))
        return QStringLiteral("Modelo do ECF");
    if (n == QLatin1String("DTA_REGISTRO"))
        return QStringLiteral("Data Registro");
    if (n == QLatin1String("DTA_INATIVACAO"))
        return QStringLiteral("Data Inativação");
    if (n == QLatin1String("FLG_ATIVO"))
        return QStringLiteral("Ativo?");
    return n;
}

QString TECF::SQLComboECF(const QString& Contribuinte, const QString& Estabelecimento,
                          const QString& Valor, TTipoBD /*TipoBD*/) {
    // "12" becomes "%12%" and matches anywhere, "12%" stays as it is and matches only at the
    // start, and an empty value becomes "%%", which filters nothing out.
    const QString padrao = Valor.contains(QLatin1Char('%'))
                               ? Valor
                               : QStringLiteral("%") + Valor + QStringLiteral("%");
    // One expression serves both the displayed text and the search, so the user finds a unit by
    // what the list shows. concat skips nulls, so a unit without a model still has a description.
    const QString descricao = QStringLiteral(
        "concat(lpad(cod_fecf::text, 3, '0'), ' - ', modelo_ecf, ' - ', num_fab_ecf)");
    // The values must go in through a single arg call, which replaces the markers in one pass.
    // With chained calls, a pattern such as "%12%" would itself be read as a marker.
    return QStringLiteral(
               "select lpad(cod_fecf::text, 3, '0') as chave_combo, %1 as desc_combo, "
               "dta_registro, dta_inativacao, flg_ativo from tab_fecf "
               "where %2 and cod_fcontribuinte = %3 "
               "and cod_festabelecimento = %4%5 order by cod_fecf")
        .arg(descricao, PesquisaSemAcento::CondicaoLike(descricao, padrao),
             TConexaoServidor::Texto(Contribuinte), TConexaoServidor::Texto(Estabelecimento),
             FiltroLicenca(DM_Dados != nullptr ? DM_Dados->DadosLogin.chave_licenca : QString()));
}
