#include "U_DoctoFiscalInfCompl.h"

#include "U_ClientDataSet.h"
#include "U_DoctoFiscal.h"
#include "U_DoctoFiscalFilhoChave.h"
#include "U_Field.h"

TDoctoFiscalInfCompl::TDoctoFiscalInfCompl(TConexaoServidor* ConexaoServidor,
                                           TClasseNegocio* ObjetoPai, QObject* parent)
    : TClasseNegocioFilho(ConexaoServidor, ObjetoPai, parent) {
    if (const auto* docto = qobject_cast<const TDoctoFiscal*>(ObjetoPai))
        DoctoFiscalFilhoChave::Copiar(*docto, *this);
}

TDoctoFiscalInfCompl::~TDoctoFiscalInfCompl() = default;

void TDoctoFiscalInfCompl::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) {
    TClasseNegocioFilho::AcertarChaveObjetoFilho(ObjetoPai);
    if (const auto* docto = qobject_cast<const TDoctoFiscal*>(ObjetoPai))
        DoctoFiscalFilhoChave::Copiar(*docto, *this);
}

void TDoctoFiscalInfCompl::DataSetToAtributoFixo(TClientDataSet* DataSet) {
    TClasseNegocioFilho::DataSetToAtributoFixo(DataSet);
    if (DataSet == nullptr)
        return;
    for (const char* c :
         {"cod_fcontribuinte", "cod_festabelecimento", "cod_fsistema", "cod_fparticipante",
          "flg_docto_fiscal", "chv_escrita", "cod_fdocto_fiscal", "cod_informacao_fiscal",
          "dta_vigencia_if", "des_complementar_if", "flg_status_reg"})
        if (const TField* f = DataSet->FindField(QLatin1String(c)))
            SetarValorAtributo(QLatin1String(c), f->Value());
}

QString TDoctoFiscalInfCompl::MontarSQLInclusaoIntegracao(TClientDataSet* /*DataSet*/) {
    return QString();
}

QString TDoctoFiscalInfCompl::SQLListarFilhos() {
    return QStringLiteral(
               "select dic.*, concat(upper(dic.cod_informacao_fiscal::text), ' - ', "
               "to_char(dic.dta_vigencia_if, 'DD/MM/YYYY'), ' - ', inf.des_resumida_if) as "
               "des_resumida_if from tab_fdocto_fiscal_inf_compl dic "
               "inner join tab_informacao_fiscal inf on inf.cod_fcontribuinte = "
               "dic.cod_fcontribuinte and inf.cod_informacao_fiscal = dic.cod_informacao_fiscal "
               "and inf.dta_vigencia_if = dic.dta_vigencia_if where") +
           DoctoFiscalFilhoChave::Filtro(qobject_cast<const TDoctoFiscal*>(FObjetoNegocioPai),
                                         QStringLiteral("dic"), false);
}
