#include "U_MovAjusteICMS.h"

#include "U_ClientDataSet.h"
#include "U_ComplementoAjusteICMS.h"
#include "U_ConexaoServidor.h"
#include "U_Field.h"
#include "U_FiltroLicenca.h"
#include "U_ListaFilhos.h"
#include "U_SessaoAjustes.h"
#include "U_VorstalException.h"

TMovAjusteICMS::TMovAjusteICMS(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocio(ConexaoServidor, parent) {
    FCamposSetNULL = QStringLiteral("idt_processo_ref;");
}

void TMovAjusteICMS::CriarObjetosFilhos() {
    FListaComplementoAjusteICMS = new TListaFilhos(
        FConexaoServidor, nullptr, &TComplementoAjusteICMS::staticMetaObject, this, this);
}

void TMovAjusteICMS::DestruirObjetosFilhos() {
    TClasseNegocio::DestruirObjetosFilhos();
    delete FListaComplementoAjusteICMS;
    FListaComplementoAjusteICMS = nullptr;
}

void TMovAjusteICMS::ProcessarFilhos() {
    if (FTipoOperacao == toExclusao) {
        // Every stored document of the entry's key, whether the list was read or not.
        FConexaoServidor->ExecutarSQL(
            QStringLiteral("delete from tab_complemento_ajuste_icms where cod_fcontribuinte = ") +
            TConexaoServidor::Texto(cod_fcontribuinte) +
            QStringLiteral(" and cod_festabelecimento = ") +
            TConexaoServidor::Texto(cod_festabelecimento) +
            QStringLiteral(" and cod_ajuste_icms = ") + TConexaoServidor::Texto(cod_ajuste_icms) +
            QStringLiteral(" and dta_ajuste = ") + FConexaoServidor->DataToSQL(dta_ajuste));
        return;
    }
    if (FListaComplementoAjusteICMS != nullptr)
        FListaComplementoAjusteICMS->GravarFilhos();
}

void TMovAjusteICMS::EfetuarPreValidacao() {
    TClasseNegocio::EfetuarPreValidacao();
    if (FTipoOperacao == toExclusao)
        return;
    if (cod_fcontribuinte.isEmpty())
        throw EVorstalError(
            QStringLiteral("O campo código do contribuinte é de preenchimento obrigatório."));
    if (cod_festabelecimento.isEmpty())
        throw EVorstalError(
            QStringLiteral("O campo código do estabelecimento é de preenchimento obrigatório."));
    if (cod_ajuste_icms.isEmpty())
        throw EVorstalError(
            QStringLiteral("O campo código do Ajuste é de preenchimento obrigatório."));
    if (dta_ajuste.Vazia())
        throw EVorstalError(QStringLiteral("A data do Ajuste é de preenchimento obrigatório."));
}

QString TMovAjusteICMS::RetornarDescCampo(const QString& NomeCampo) {
    static const struct {
        const char* Campo;
        const char* Descricao;
    } kCampos[] = {
        {"COD_FCONTRIBUINTE", "Contribuinte"}, {"COD_FESTABELECIMENTO", "Estabelecimento"},
        {"COD_AJUSTE_ICMS", "Cód. Ajuste"},    {"DES_COMPLEMENTO", "Texto Complementar"},
        {"VLR_AJUSTE", "Valor do Ajuste"},     {"IDT_PROCESSO_REF", "Processo Ref."},
        {"DTA_AJUSTE", "Competência"},
    };
    const QString n = NomeCampo.toUpper();
    for (const auto& c : kCampos)
        if (n == QLatin1String(c.Campo))
            return QString::fromUtf8(c.Descricao);
    return TClasseNegocio::RetornarDescCampo(NomeCampo);
}

QString TMovAjusteICMS::SQLListaCadastro() {
    return QStringLiteral("select * from ") + PegarNomeTabelaSQL() +
           QStringLiteral(" c  where c.COD_FCONTRIBUINTE = ") +
           TConexaoServidor::Texto(cod_fcontribuinte) +
           FiltroLicenca(SessaoAjustes::LicencaLogada(), QStringLiteral("c"));
}

void TMovAjusteICMS::DataSetToAtributoFixo(TClientDataSet* DataSet) {
    TClasseNegocio::DataSetToAtributoFixo(DataSet);
    if (DataSet == nullptr)
        return;
    for (const char* c :
         {"cod_fcontribuinte", "cod_festabelecimento", "dta_ajuste", "cod_ajuste_icms",
          "dta_vigencia_icms", "des_complemento", "vlr_ajuste", "idt_processo_ref"})
        if (const TField* f = DataSet->FindField(QString::fromLatin1(c)))
            SetarValorAtributo(QString::fromLatin1(c), f->Value());
}

QString TMovAjusteICMS::MontarSQLInclusaoIntegracao(TClientDataSet* /*DataSet*/) {
    throw EVorstalException(
        QStringLiteral("Método TMovAjusteICMS.MontarSQLInclusaoIntegracao, não implementado."));
}
