#include "U_Dipam.h"

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_Field.h"
#include "U_VorstalException.h"

namespace {

const QString kTextoDipam =
    QStringLiteral("concat(COD_DIPAM, '  -  ', substr(CABECALHO, 1, 50), ' - ', DESCRICAO)");

}  // namespace

TDipam::TDipam(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocio(ConexaoServidor, parent) {}

QString TDipam::RetornarDescCampo(const QString& NomeCampo) {
    const QString n = NomeCampo.toUpper();
    if (n == QLatin1String("COD_DIPAM"))
        return QStringLiteral("Cód. DIPAM");
    if (n == QLatin1String("CABECALHO"))
        return QStringLiteral("Cabeçalho");
    if (n == QLatin1String("DESCRICAO"))
        return QStringLiteral("Descrição");
    return TClasseNegocio::RetornarDescCampo(NomeCampo);
}

QString TDipam::SQLListaCadastro() {
    return QStringLiteral("select * from  ") + PegarNomeTabelaSQL();
}

void TDipam::DataSetToAtributoFixo(TClientDataSet* DataSet) {
    TClasseNegocio::DataSetToAtributoFixo(DataSet);
    if (DataSet == nullptr)
        return;
    const auto texto = [DataSet](const char* nome) {
        const TField* f = DataSet->FindField(QString::fromLatin1(nome));
        return f != nullptr ? f->AsString() : QString();
    };
    cod_dipam = texto("cod_dipam");
    cabecalho = texto("cabecalho");
    descricao = texto("descricao");
}

QString TDipam::MontarSQLInclusaoIntegracao(TClientDataSet* /*DataSet*/) {
    throw EVorstalException(
        QStringLiteral("Método TDIPAM.MontarSQLInclusaoIntegracao, não implementado."));
}

QString TDipam::SQLComboFLegal(const QString& valor, const QString& /*propriast*/) {
    const QString padrao =
        (valor.contains(QLatin1Char('%')) ? valor
                                          : QStringLiteral("%") + valor + QStringLiteral("%"))
            .trimmed();
    return QStringLiteral(" SELECT COD_DIPAM AS CHAVE_COMBO, ") + kTextoDipam +
           QStringLiteral(" AS DESC_COMBO, CABECALHO, DESCRICAO FROM TAB_DIPAM WHERE ") +
           kTextoDipam + QStringLiteral(" LIKE ") + TConexaoServidor::Texto(padrao);
}
