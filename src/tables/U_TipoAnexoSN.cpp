#include "U_TipoAnexoSN.h"

#include "U_Field.h"
#include "U_PesquisaTabelaCodigo.h"
#include "U_VorstalException.h"

using namespace PesquisaTabelaCodigo;

namespace {

TConsultaCodigo Consulta() {
    TConsultaCodigo c;
    c.Tabela = QStringLiteral("tab_tipo_anexo_sn anx");
    c.Chave = QStringLiteral("anx.cod_tipo_anexo_sn");
    c.Descricao = Concatenar({QStringLiteral("anx.cod_tipo_anexo_sn"), Separador(),
                              QStringLiteral("anx.des_tipo_anexo_sn")});
    c.Ordem = QStringLiteral("anx.cod_tipo_anexo_sn");
    return c;
}

}  // namespace

TTipoAnexoSN::TTipoAnexoSN(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocio(ConexaoServidor, parent) {}

void TTipoAnexoSN::EfetuarPreValidacao() {
    TClasseNegocio::EfetuarPreValidacao();
    if (cod_tipo_anexo_sn.trimmed().isEmpty())
        throw EVorstalAlert(QStringLiteral("O código do Anexo é obrigatório!"));
    if (des_tipo_anexo_sn.trimmed().isEmpty())
        throw EVorstalAlert(QStringLiteral("A Descrição do Anexo é obrigatória!"));
}

QString TTipoAnexoSN::RetornarDescCampo(const QString& NomeCampo) {
    const QString n = NomeCampo.toUpper();
    if (n == QLatin1String("COD_TIPO_ANEXO_SN"))
        return QStringLiteral("Código");
    if (n == QLatin1String("DES_TIPO_ANEXO_SN"))
        return QStringLiteral("Anexo");
    if (n == QLatin1String("FLG_IND_ATIV"))
        return QStringLiteral("Indicador de Atividade");
    if (n == QLatin1String("DES_IND_ATIV"))
        return QStringLiteral("Descrição de Indicador de Atividade");
    return QString();
}

void TTipoAnexoSN::FormatarCampoDataSet(TField* Campo) {
    TClasseNegocio::FormatarCampoDataSet(Campo);
    if (Campo == nullptr)
        return;
    const QString n = Campo->FieldName().toUpper();
    if (n == QLatin1String("FLG_IND_ATIV"))
        Campo->SetVisible(false);
    else if (n == QLatin1String("DES_TIPO_ANEXO_SN"))
        Campo->SetDisplayWidth(40);
}

QString TTipoAnexoSN::SQLListaCadastro() {
    return QStringLiteral(
        "SELECT cod_tipo_anexo_sn,"
        "       des_tipo_anexo_sn,"
        "       flg_ind_ativ,"
        "       CASE flg_ind_ativ"
        "         WHEN '0' THEN"
        "          '0 - Industrial ou equiparado a industrial'"
        "         WHEN '1' THEN"
        "          '1 - Prestador de serviços'"
        "         WHEN '2' THEN"
        "          '2 - Atividade de comércio'"
        "         WHEN '3' THEN"
        "          '3 - Atividade financeira'"
        "         WHEN '4' THEN"
        "          '4 - Atividade imobiliária'"
        "         WHEN '9' THEN"
        "          '9 - Outros'"
        "       END AS DES_IND_ATIV"
        "  FROM tab_tipo_anexo_sn"
        " ORDER BY cod_tipo_anexo_sn");
}

QString TTipoAnexoSN::SQLComboAnexo(const QString& Valor) {
    return SQLPesquisa(Consulta(), Valor);
}

QString TTipoAnexoSN::SQLComboAnexo(qint64 Valor) {
    return SQLCodigo(Consulta(),
                     CodigoTextoIgualInteiro(QStringLiteral("anx.cod_tipo_anexo_sn"), Valor));
}

QString TTipoAnexoSN::SQLListaAnexo() const {
    return QStringLiteral("SELECT cod_tipo_anexo_sn, des_tipo_anexo_sn FROM ") +
           PegarNomeTabelaSQL();
}
