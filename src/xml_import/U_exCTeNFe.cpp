/*
 * Holds the link between a staged CT-e and one NF-e access key, from copying the parent's key to
 * listing, checking, numbering and inserting the row. The parent document supplies the key
 * columns, first in the constructor and again in AcertarChaveObjetoFilho. EfetuarPreValidacao
 * records a failed check of its own in des_log_msg rather than throwing, and AntesDeGravar gives a
 * new row its number. MontarSQLInclusaoIntegracao is a separate route that builds the insert
 * straight from dataset columns, without those two steps.
 */
#include "U_exCTeNFe.h"

#include <utility>

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_EDoctoFiscalChave.h"
#include "U_EDoctoFiscalLog.h"
#include "U_Field.h"
#include "U_FiltroLicenca.h"
#include "U_VorstalException.h"

TexCTeNFe::TexCTeNFe(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai, QObject* parent)
    : TClasseNegocioFilho(ConexaoServidor, ObjetoPai, parent) {
    // The document's period key is not taken here; chv_escrita stays 0 until
    // AcertarChaveObjetoFilho copies it. Without a document the fields keep their defaults.
    if (const TEDoctoFiscal* docto = EDoctoFiscalChave::Documento(ObjetoPai)) {
        cod_fcontribuinte = docto->cod_fcontribuinte;
        cod_festabelecimento = docto->cod_festabelecimento;
        cod_fparticipante = docto->cod_fparticipante;
        cod_edocto_cte = docto->cod_edocto_fiscal;
        num_docto_ex = docto->num_docto_fiscal;
        Flg_docto_ex = docto->flg_docto_fiscal();
        Setcnpj_licenca(docto->cnpj_licenca());
    }
}

TexCTeNFe::~TexCTeNFe() = default;

void TexCTeNFe::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) {
    TClasseNegocioFilho::AcertarChaveObjetoFilho(ObjetoPai);
    const TEDoctoFiscal* docto = EDoctoFiscalChave::Documento(ObjetoPai);
    if (docto == nullptr)
        return;
    cod_fcontribuinte = docto->cod_fcontribuinte;
    cod_festabelecimento = docto->cod_festabelecimento;
    cod_fparticipante = docto->cod_fparticipante;
    cod_edocto_cte = docto->cod_edocto_fiscal;
    num_docto_ex = docto->num_docto_fiscal;
    chv_escrita = docto->chv_escrita;
    // A kind already set on the row wins over the document's, while the other columns are
    // overwritten on every call.
    if (Flg_docto_ex.isEmpty())
        Flg_docto_ex = docto->flg_docto_fiscal();
    Setcnpj_licenca(docto->cnpj_licenca());
}

QString TexCTeNFe::SQLListarFilhos() {
    const TEDoctoFiscal* docto = EDoctoFiscalChave::Documento(FObjetoNegocioPai);
    // Left joins: a key row of a participant or establishment missing from its register is
    // still listed (and deleted with its CT-e).
    const QString campos = QStringLiteral(
        " select distinct cte.num_seq_linha, cte.cod_edocto_cte, cte.chv_nfe, cte.num_docto_ex, "
        "cte.cod_festabelecimento, est.nom_estabelecimento, cte.cod_fcontribuinte, "
        "cte.cod_fparticipante, par.nom_participante, cte.des_log_msg, cte.flg_docto_ex, "
        "cte.chv_escrita from tab_edocto_ex_cte_nfe cte left join tab_festabelecimento est on "
        "(est.cod_festabelecimento = cte.cod_festabelecimento and est.cod_fcontribuinte = "
        "cte.cod_fcontribuinte) left join tab_fparticipante par on (par.cod_fparticipante = "
        "cte.cod_fparticipante and par.cod_fcontribuinte = cte.cod_fcontribuinte) where");
    // Without a parent document the condition is false for every row, so the caller gets an empty
    // result with the usual columns instead of a malformed statement or rows of other documents.
    if (docto == nullptr)
        return campos + QStringLiteral(" 1 = 0");
    const auto t = [](const QString& v) { return TConexaoServidor::Texto(v); };
    // Staged code 15 with number 200 gives "cte.cod_edocto_cte = 15 and cte.num_docto_ex = 200".
    // The licence filter is joined on without a connecting word, so it has to bring its own "and",
    // and it must stay ahead of the "order by".
    return campos + QStringLiteral(" cte.cod_fcontribuinte = ") + t(docto->cod_fcontribuinte) +
           QStringLiteral(" and cte.cod_festabelecimento = ") + t(docto->cod_festabelecimento) +
           QStringLiteral(" and cte.cod_fparticipante = ") + t(docto->cod_fparticipante) +
           QStringLiteral(" and cte.cod_edocto_cte = ") +
           QString::number(docto->cod_edocto_fiscal) + QStringLiteral(" and cte.num_docto_ex = ") +
           QString::number(docto->num_docto_fiscal) +
           FiltroLicenca(docto->cnpj_licenca(), QStringLiteral("cte")) +
           QStringLiteral(" order by cte.num_seq_linha");
}

void TexCTeNFe::EfetuarPreValidacao() {
    // This call stands outside the try, so an exception from the inherited checks goes to the
    // caller. Only the checks below are turned into log text.
    TClasseNegocioFilho::EfetuarPreValidacao();
    try {
        // The checks stop at the first failure: with both the establishment and chv_nfe empty,
        // only the establishment's message is logged. Changing their order changes which message
        // the user sees.
        if (cod_fcontribuinte.isEmpty())
            throw EVorstalError(QStringLiteral("Código do Contribuinte (CNPJ) - Obrigatório(a)!!"));
        if (cod_festabelecimento.isEmpty())
            throw EVorstalError(
                QStringLiteral("Código de identificação do estabelecimento - Obrigatório(a)!!"));
        if (cod_edocto_cte == 0)
            throw EVorstalError(QStringLiteral("Número do Documento Fiscal - Obrigatório(a)!!"));
        if (cod_fparticipante.isEmpty())
            throw EVorstalError(
                QStringLiteral("Código de Participante: Cliente/Fornecedor - Obrigatório(a)!!"));
        if (num_docto_ex == 0)
            throw EVorstalError(QStringLiteral("Número do Documento Inválido - Obrigatório(a)!!"));
        if (chv_nfe.isEmpty())
            throw EVorstalError(
                QStringLiteral("Chave da NFe relacioada ao CTe - Obrigatório(a)!!"));
    } catch (const std::exception& e) {
        des_log_msg = EDoctoFiscalLog::Combinar(des_log_msg, EDoctoFiscalLog::Mensagem(e));
    }
}

void TexCTeNFe::AntesDeGravar() {
    TClasseNegocioFilho::AntesDeGravar();
    // A number that is already set is kept, and an update never draws from the sequence, because
    // num_seq_linha identifies the stored row.
    if (FTipoOperacao == toInclusao && num_seq_linha == 0)
        num_seq_linha = PegarProximoSequencial();
}

void TexCTeNFe::DataSetToAtributoFixo(TClientDataSet* DataSet) {
    TClasseNegocioFilho::DataSetToAtributoFixo(DataSet);
    if (DataSet == nullptr)
        return;
    // The same string finds the column and names the attribute. Columns the dataset lacks are
    // skipped, so their attributes keep their values.
    for (const char* c :
         {"cod_fcontribuinte", "cod_festabelecimento", "cod_fparticipante", "cod_edocto_cte",
          "Flg_docto_ex", "num_docto_ex", "chv_nfe", "chv_escrita", "des_log_msg", "num_seq_linha"})
        if (const TField* f = DataSet->FindField(QLatin1String(c)))
            SetarValorAtributo(QLatin1String(c), f->Value());
}

QString TexCTeNFe::MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) {
    // The rows of a CT-e are written with it; a bulk import writes each row's own number.
    const auto texto = [DataSet](const char* c) {
        // A missing column is treated like an empty text.
        const TField* f = DataSet->FindField(QLatin1String(c));
        return TConexaoServidor::Texto(f != nullptr ? f->AsString() : QString());
    };
    const auto numero = [DataSet](const char* c) {
        const TField* f = DataSet->FindField(QLatin1String(c));
        // Missing and blank both become SQL null, while a written zero stays 0: "  " gives null,
        // "0" gives 0 and "42" gives 42.
        return f == nullptr || f->AsString().trimmed().isEmpty() ? QStringLiteral("null")
                                                                 : QString::number(f->AsInteger());
    };
    // The row number is drawn by the database when the statement runs, and the licence comes from
    // this object, not from the dataset.
    return QStringLiteral(
               "INSERT INTO tab_edocto_ex_CTe_NFe (num_seq_linha, cod_fcontribuinte, "
               "cod_festabelecimento, cod_fparticipante, cod_edocto_cte, flg_docto_ex, "
               "num_docto_ex, chv_nfe, chv_escrita, cnpj_licenca) VALUES "
               "(nextval('seq_edocto_ex_cte_nfe'), ") +
           texto("cod_fcontribuinte") + QStringLiteral(", ") + texto("cod_festabelecimento") +
           QStringLiteral(", ") + texto("cod_fparticipante") + QStringLiteral(", ") +
           numero("cod_edocto_cte") + QStringLiteral(", ") + texto("flg_docto_fiscal") +
           QStringLiteral(", ") + numero("num_edocto_ex") + QStringLiteral(", ") +
           texto("chv_nfe") + QStringLiteral(", ") + numero("chv_escrita") + QStringLiteral(", ") +
           TConexaoServidor::Texto(cnpj_licenca()) + QLatin1Char(')');
}

QString TexCTeNFe::RetornarDescCampo(const QString& NomeCampo) {
    static const std::pair<const char*, const char*> kDescricoes[] = {
        {"cod_festabelecimento", "CNPJ Estabelecimento"},
        {"nom_estabelecimento", "Estabelecimento"},
        {"cod_fparticipante", "CNPJ Participante"},
        {"nom_participante", "Participante"},
        {"cod_edocto_cte", "Cód. do Docto CTe"},
        {"num_docto_ex", "Núm. do Docto CTe"},
        {"chv_nfe", "Chave da NFe"}};
    // Case is ignored, so "CHV_NFE" also finds "Chave da NFe". The captions hold accented letters
    // as UTF-8 bytes, hence fromUtf8; reading them as Latin-1 would garble "Cód.". An unlisted
    // column gives an empty string.
    for (const auto& [nome, descricao] : kDescricoes)
        if (NomeCampo.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(descricao);
    return QString();
}
