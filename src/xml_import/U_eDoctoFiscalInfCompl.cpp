/*
 * Keeps a complementary text of a document and its link, by code and validity date, to the
 * taxpayer's registered texts. The key comes from the parent, at construction and again in
 * AcertarChaveObjetoFilho. Validation turns a failure into text in des_log_msg, and AntesDeGravar
 * then gives a new row the number by which the listing is ordered.
 */
#include "U_eDoctoFiscalInfCompl.h"

#include "U_ClientDataSet.h"
#include "U_EDoctoFiscalChave.h"
#include "U_EDoctoFiscalLog.h"
#include "U_Field.h"
#include "U_VorstalException.h"

TeDoctoFiscalInfCompl::TeDoctoFiscalInfCompl(TConexaoServidor* ConexaoServidor,
                                             TClasseNegocio* ObjetoPai, QObject* parent)
    : TClasseNegocioFilho(ConexaoServidor, ObjetoPai, parent) {
    if (const TEDoctoFiscal* docto = EDoctoFiscalChave::Documento(ObjetoPai))
        EDoctoFiscalChave::Copiar(*docto, *this);
}

TeDoctoFiscalInfCompl::~TeDoctoFiscalInfCompl() = default;

void TeDoctoFiscalInfCompl::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) {
    TClasseNegocioFilho::AcertarChaveObjetoFilho(ObjetoPai);
    if (const TEDoctoFiscal* docto = EDoctoFiscalChave::Documento(ObjetoPai))
        EDoctoFiscalChave::Copiar(*docto, *this);
}

TInstrucaoParametrizada TeDoctoFiscalInfCompl::InstrucaoListarFilhos() {
    // The validity date is part of the join, so a code registered with several dates matches just
    // the version the row points to.
    return EDoctoFiscalChave::Consulta(
        QStringLiteral(
            "SELECT eic.*, upper(concat(eic.cod_informacao_fiscal, ' - ', "
            "to_char(eic.dta_vigencia_if, 'DD/MM/YYYY'), ' - ', inf.des_resumida_if)) AS "
            "des_resumida_if FROM tab_edocto_fiscal_inf_compl eic INNER JOIN "
            "tab_informacao_fiscal inf ON (inf.cod_fcontribuinte = eic.cod_fcontribuinte AND "
            "inf.cod_informacao_fiscal = eic.cod_informacao_fiscal AND inf.dta_vigencia_if = "
            "eic.dta_vigencia_if) WHERE"),
        FObjetoNegocioPai, QStringLiteral("eic"), EDoctoFiscalChave::TFiltroChave::SemSistema,
        QStringLiteral(" ORDER BY eic.num_seq_linha"));
}

QString TeDoctoFiscalInfCompl::SQLListarFilhos() {
    return InstrucaoListarFilhos().Literal;
}

void TeDoctoFiscalInfCompl::EfetuarPreValidacao() {
    if (FTipoOperacao == toExclusao)
        return;
    des_log_msg.clear();
    try {
        TClasseNegocioFilho::EfetuarPreValidacao();
        // 0 is the field's initial value and stands for a text not yet linked. It is tested first,
        // so a row that also lacks its text reports only the missing code.
        if (cod_informacao_fiscal == 0)
            throw EVorstalError(
                QStringLiteral("O Código da Informação Fiscal deve ser informado!"));
        if (des_complementar_if.isEmpty())
            throw EVorstalError(QStringLiteral("Informação complementar é obrigatório!"));
    } catch (const std::exception& e) {
        // Joined instead of assigned, because the base check runs after the clearing and may have
        // left its own message in des_log_msg.
        des_log_msg = EDoctoFiscalLog::Combinar(des_log_msg, EDoctoFiscalLog::Mensagem(e));
    }
}

void TeDoctoFiscalInfCompl::AntesDeGravar() {
    TClasseNegocioFilho::AntesDeGravar();
    // A row that already has a number keeps it, and with it its place in the listing.
    if (FTipoOperacao == toInclusao && num_seq_linha == 0)
        num_seq_linha = PegarProximoSequencial();
}

void TeDoctoFiscalInfCompl::DataSetToAtributoFixo(TClientDataSet* DataSet) {
    TClasseNegocioFilho::DataSetToAtributoFixo(DataSet);
    if (DataSet == nullptr)
        return;
    // One name serves as both column and attribute, so a renamed field has to be changed here too.
    for (const char* c :
         {"cod_fcontribuinte", "cod_festabelecimento", "cod_fsistema", "cod_fparticipante",
          "flg_docto_fiscal", "chv_escrita", "cod_edocto_fiscal", "cod_informacao_fiscal",
          "dta_vigencia_if", "des_complementar_if", "des_log_msg", "num_seq_linha"})
        if (const TField* f = DataSet->FindField(QLatin1String(c)))
            SetarValorAtributo(QLatin1String(c), f->Value());
}

QString TeDoctoFiscalInfCompl::MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) {
    (void)DataSet;
    return QString();
}
