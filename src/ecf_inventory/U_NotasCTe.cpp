/*
 * Ties NF-e access keys to a freight document, with the document's identity repeated in each key
 * row. That identity comes from a TDoctoEx parent, in the constructor and again in
 * AcertarChaveObjetoFilho, or from a dataset row in DataSetToAtributoFixo. EfetuarPreValidacao
 * then refuses an object whose identity or key is incomplete. Listing filters by the parent's
 * current values, not by the copies held here. Imports take another path: the insert is built
 * straight from the dataset row, and only the tenant comes from this object.
 */
#include "U_NotasCTe.h"

#include <QHash>

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DoctoEx.h"
#include "U_DoctoExSQL.h"
#include "U_Field.h"
#include "U_FiltroLicenca.h"
#include "U_VorstalException.h"

// A null parent, or one that is not a TDoctoEx, leaves the members at their defaults, which the
// validation later refuses. The bookkeeping period chv_escrita is not taken here;
// AcertarChaveObjetoFilho copies it.
TNotasCTe::TNotasCTe(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai, QObject* parent)
    : TClasseNegocioFilho(ConexaoServidor, ObjetoPai, parent) {
    if (const auto* docto = qobject_cast<const TDoctoEx*>(ObjetoPai)) {
        cod_fcontribuinte = docto->cod_fcontribuinte;
        cod_festabelecimento = docto->cod_festabelecimento;
        cod_fparticipante = docto->cod_fparticipante;
        flg_docto_ex = docto->flg_docto_ex();
        // The name changes between the classes: the document's cod_fdocto_ex is stored as
        // cod_fdocto_cte in the key row.
        cod_fdocto_cte = docto->cod_fdocto_ex;
        num_docto_ex = docto->num_docto_ex;
        // An empty tenant on the document is not copied, so it cannot erase one this object
        // already has.
        if (!docto->cnpj_licenca().isEmpty())
            Setcnpj_licenca(docto->cnpj_licenca());
    }
}

TNotasCTe::~TNotasCTe() = default;

// Copies the identity again into an existing child, so that values the document gained or changed
// after the child was built reach it too. The access key chv_nfe is the child's own and stays
// untouched.
void TNotasCTe::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) {
    TClasseNegocioFilho::AcertarChaveObjetoFilho(ObjetoPai);
    const auto* docto = qobject_cast<const TDoctoEx*>(ObjetoPai);
    if (docto == nullptr)
        return;
    cod_fcontribuinte = docto->cod_fcontribuinte;
    cod_festabelecimento = docto->cod_festabelecimento;
    cod_fparticipante = docto->cod_fparticipante;
    flg_docto_ex = docto->flg_docto_ex();
    cod_fdocto_cte = docto->cod_fdocto_ex;
    num_docto_ex = docto->num_docto_ex;
    chv_escrita = docto->chv_escrita;
    if (!docto->cnpj_licenca().isEmpty())
        Setcnpj_licenca(docto->cnpj_licenca());
}

void TNotasCTe::DataSetToAtributoFixo(TClientDataSet* DataSet) {
    TClasseNegocioFilho::DataSetToAtributoFixo(DataSet);
    if (DataSet == nullptr)
        return;
    // Each string serves both as column name and as the name of a Q_PROPERTY of this class, so
    // renaming a property means changing it here as well. The value travels as a variant, and a
    // column missing from the dataset leaves its member unchanged.
    for (const char* c :
         {"cod_fcontribuinte", "cod_festabelecimento", "cod_fparticipante", "cod_fdocto_cte",
          "flg_docto_ex", "num_docto_ex", "chv_nfe", "chv_escrita"})
        if (const TField* f = DataSet->FindField(QLatin1String(c)))
            SetarValorAtributo(QLatin1String(c), f->Value());
}

// The checks run in a fixed order after those of the base class, and the first failure ends them,
// so one call reports one problem. Text made only of spaces counts as missing, and so does a
// number equal to 0, the default of both numeric members tested.
void TNotasCTe::EfetuarPreValidacao() {
    TClasseNegocioFilho::EfetuarPreValidacao();
    // Falha is the failing condition, not the required one. The message is put in the log before
    // the throw, so it remains on the object after the exception has been caught.
    const auto exigir = [this](bool Falha, const char* Mensagem) {
        if (!Falha)
            return;
        Setlog_msg(QString::fromUtf8(Mensagem));
        throw EVorstalError(QString::fromUtf8(Mensagem));
    };
    exigir(cod_fcontribuinte.trimmed().isEmpty(),
           "Código do Contribuinte (CNPJ) - Obrigatório(a)!!");
    exigir(cod_festabelecimento.trimmed().isEmpty(),
           "Código de identificação do estabelecimento - Obrigatório(a)!!");
    exigir(cod_fdocto_cte == 0, "Número do Documento Fiscal - Obrigatório(a)!!");
    exigir(cod_fparticipante.trimmed().isEmpty(),
           "Código de Participante: Cliente/Fornecedor - Obrigatório(a)!!");
    exigir(num_docto_ex == 0, "Número do Documento Inválido - Obrigatório(a)!!");
    exigir(chv_nfe.trimmed().isEmpty(), "Chave da NFe relacioada ao CTe - Obrigatório(a)!!");
}

QString TNotasCTe::MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) {
    using namespace DoctoExSQL;
    // The order must follow the column list of the insert below, nine entries in each, because the
    // values are joined by position. The tenant is taken from this object, so a tenant column in
    // the imported row would not be read.
    const QStringList valores = {Texto(DataSet, QStringLiteral("cod_fcontribuinte")),
                                 Texto(DataSet, QStringLiteral("cod_festabelecimento")),
                                 Texto(DataSet, QStringLiteral("cod_fparticipante")),
                                 Inteiro(DataSet, QStringLiteral("cod_fdocto_cte"), true),
                                 Texto(DataSet, QStringLiteral("flg_docto_ex")),
                                 Inteiro(DataSet, QStringLiteral("num_docto_ex"), true),
                                 Texto(DataSet, QStringLiteral("chv_nfe")),
                                 Inteiro(DataSet, QStringLiteral("chv_escrita"), true),
                                 TConexaoServidor::Texto(cnpj_licenca())};
    return QStringLiteral(
               "insert into tab_fdocto_ex_CTe_NFe (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fparticipante, cod_fdocto_cte, flg_docto_ex, num_docto_ex, chv_nfe, "
               "chv_escrita, cnpj_licenca) values (") +
           valores.join(QStringLiteral(", ")) + QStringLiteral(")");
}

QString TNotasCTe::DescricaoCampo(const QString& NomeCampo) {
    // Built once, on the first call, and shared by later ones. The keys are upper case because the
    // lookup upper-cases the name: chv_nfe finds "Chave da NFe", while chv_escrita has no entry
    // and gives an empty string.
    static const QHash<QString, QString> legendas = {
        {QStringLiteral("COD_FESTABELECIMENTO"), QStringLiteral("CNPJ Estabelecimento")},
        {QStringLiteral("CHV_NFE"), QStringLiteral("Chave da NFe")},
        {QStringLiteral("NOM_ESTABELECIMENTO"), QStringLiteral("Estabelecimento")},
        {QStringLiteral("COD_FPARTICIPANTE"), QStringLiteral("CNPJ Participante")},
        {QStringLiteral("NOM_PARTICIPANTE"), QStringLiteral("Participante")},
        {QStringLiteral("COD_FDOCTO_CTE"), QStringLiteral("Cód. do Docto CTe")},
        {QStringLiteral("NUM_DOCTO_EX"), QStringLiteral("Núm. do Docto CTe")}};
    return legendas.value(NomeCampo.toUpper());
}

QString TNotasCTe::RetornarDescCampo(const QString& NomeCampo) {
    return DescricaoCampo(NomeCampo);
}

QString TNotasCTe::SQLListarFilhos() {
    // These are inner joins, so a key whose establishment or participant is not registered under
    // the same taxpayer does not appear in the list. The taxpayer is part of both joins because
    // the same code may exist under several taxpayers.
    const QString sql = QStringLiteral(
        " select distinct nfe.cod_fdocto_cte, nfe.chv_nfe, nfe.num_docto_ex, "
        "e.cod_festabelecimento, e.nom_estabelecimento, e.cod_fcontribuinte, "
        "p.cod_fparticipante, p.nom_participante, nfe.flg_docto_ex, nfe.chv_escrita "
        "from tab_fdocto_ex_cte_nfe nfe join tab_festabelecimento e on "
        "(e.cod_festabelecimento = nfe.cod_festabelecimento and e.cod_fcontribuinte = "
        "nfe.cod_fcontribuinte) join tab_fparticipante p on (p.cod_fparticipante = "
        "nfe.cod_fparticipante and p.cod_fcontribuinte = nfe.cod_fcontribuinte) ");
    const auto* docto = qobject_cast<const TDoctoEx*>(FObjetoNegocioPai);
    // Without a freight document the query stays valid and keeps its columns, but returns no rows.
    if (docto == nullptr)
        return sql + QStringLiteral(" where 1 = 0");
    const auto t = [](const QString& v) { return TConexaoServidor::Texto(v); };
    // Text values pass through the connection's literal helper, since no quotes are added here;
    // the two numbers are written as digits. The tenant filter follows the last condition
    // directly, so it has to bring its own "and".
    return sql + QStringLiteral(" where nfe.cod_fcontribuinte = ") + t(docto->cod_fcontribuinte) +
           QStringLiteral(" and nfe.cod_festabelecimento = ") + t(docto->cod_festabelecimento) +
           QStringLiteral(" and nfe.cod_fparticipante = ") + t(docto->cod_fparticipante) +
           QStringLiteral(" and nfe.cod_fdocto_cte =") + QString::number(docto->cod_fdocto_ex) +
           QStringLiteral(" and nfe.num_docto_ex =") + QString::number(docto->num_docto_ex) +
           FiltroLicenca(docto->cnpj_licenca(), QStringLiteral("nfe"));
}
