#include "U_CredencialProduto.h"

#include <QStringList>

#include "U_ConexaoServidor.h"
#include "U_DM_Dados.h"
#include "U_Field.h"

TCredencialProduto::TCredencialProduto(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocio(ConexaoServidor, parent) {
    if (DM_Dados != nullptr)
        Fcnpj_licenca = DM_Dados->DadosLogin.chave_licenca;
}

TCredencialProduto::~TCredencialProduto() = default;

QString TCredencialProduto::CalculaChaveMD5() {
    // "|" between the values keeps ("12", "3") apart from ("1", "23"); concat() reads a null
    // (an empty text) as nothing, so an empty GTIN still gives a key.
    const QString separador = QStringLiteral(", '|', ");
    const QStringList valores{
        TConexaoServidor::Texto(cod_fcontribuinte), QString::number(cod_ftipo_ativ_item),
        TConexaoServidor::Texto(cod_fproduto),      TConexaoServidor::Texto(cod_fgtin),
        TConexaoServidor::Texto(cod_fparticipante), TConexaoServidor::Texto(cod_eproduto),
        TConexaoServidor::Texto(cod_fncm),          QString::number(cod_ftipi)};
    TClientDataSet ds;
    FConexaoServidor->AbrirSQL(QStringLiteral("SELECT md5hash (concat(") + valores.join(separador) +
                                   QStringLiteral(")) as chv_credencial_produto From Dual"),
                               ds);
    if (!ds.Active() || ds.IsEmpty())
        return QString();
    ds.First();
    return ds.FieldByName(QStringLiteral("chv_credencial_produto"))->AsString();
}

QString TCredencialProduto::MontarSQLLocalizarMD5() {
    const QString chave = CalculaChaveMD5();
    const QDate hoje = FConexaoServidor->PegarDataServidorBD();
    dta_cadastro = TDateTime::FromQDate(hoje);
    QString sql = QStringLiteral(
                      "select t.chv_credencial_produto "
                      "from tab_fcredencial_produto t "
                      "where (t.cod_fcontribuinte = ") +
                  TConexaoServidor::Texto(cod_fcontribuinte) +
                  QStringLiteral(
                      ") and "
                      "      (t.chv_credencial_produto = ") +
                  TConexaoServidor::Texto(chave) +
                  QStringLiteral(
                      ") and "
                      "      (t.dta_cadastro <= ") +
                  FConexaoServidor->DataToSQL(hoje) + QStringLiteral(") ");
    if (!Fcnpj_licenca.trimmed().isEmpty())
        sql += QStringLiteral(" and (t.cnpj_licenca = ") + TConexaoServidor::Texto(Fcnpj_licenca) +
               QStringLiteral(") ");
    return sql;
}

QString TCredencialProduto::SQLLer() {
    return MontarSQLLocalizarMD5();
}

void TCredencialProduto::EfetuarPreValidacao() {
    TClasseNegocio::EfetuarPreValidacao();
    if (dta_cadastro.Vazia())
        dta_cadastro = TDateTime::FromQDate(FConexaoServidor->PegarDataServidorBD());
    if (FTipoOperacao == toInclusao) {
        cod_credencial = PegarProximoSequencial();
        // The stored key is the digest of the values stored, so a read of the same values
        // finds it.
        chv_credencial_produto = CalculaChaveMD5();
    }
}

void TCredencialProduto::DataSetToAtributoFixo(TClientDataSet* DataSet) {
    TClasseNegocio::DataSetToAtributoFixo(DataSet);
    if (DataSet == nullptr)
        return;
    const auto campo = [DataSet](const char* nome) {
        return DataSet->FindField(QString::fromLatin1(nome));
    };
    const auto texto = [&campo](const char* nome) {
        const TField* f = campo(nome);
        return f != nullptr ? f->AsString() : QString();
    };
    const auto inteiro = [&campo](const char* nome) {
        const TField* f = campo(nome);
        return f != nullptr ? f->AsInteger() : qint64(0);
    };
    chv_credencial_produto = texto("chv_credencial_produto");
    cod_fcontribuinte = texto("cod_fcontribuinte");
    cod_ftipo_ativ_item = inteiro("cod_ftipo_ativ_item");
    cod_fproduto = texto("cod_fproduto");
    cod_fgtin = texto("cod_fgtin");
    cod_fparticipante = texto("cod_fparticipante");
    cod_eproduto = texto("cod_eproduto");
    cod_fncm = texto("cod_fncm");
    cod_ftipi = inteiro("cod_ftipi");
    const TField* data = campo("dta_cadastro");
    dta_cadastro = data != nullptr ? TDateTime::FromQDate(data->AsDate()) : TDateTime();
    cod_credencial = PegarProximoSequencial();
}

QString TCredencialProduto::MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) {
    if (DataSet == nullptr)
        return QString();
    const auto campo = [DataSet](const char* nome) {
        return DataSet->FieldByName(QString::fromLatin1(nome));
    };
    const auto texto = [&campo](const char* nome) {
        return TConexaoServidor::Texto(campo(nome)->AsString());
    };
    const auto numero = [&campo](const char* nome) {
        return QString::number(campo(nome)->AsInteger());
    };
    const TField* licenca = DataSet->FindField(QStringLiteral("cnpj_licenca"));
    const QString tenant =
        licenca != nullptr && !licenca->AsString().isEmpty() ? licenca->AsString() : Fcnpj_licenca;
    return QStringLiteral(
               "INSERT INTO TAB_FCREDENCIAL_PRODUTO ( chv_credencial_produto, "
               "cod_fcontribuinte, cod_ftipo_ativ_item, cod_fproduto, cod_fgtin, "
               "cod_fparticipante, cod_eproduto, cod_fncm, cod_ftipi, cod_credencial, "
               "dta_cadastro, cnpj_licenca ) VALUES  (") +
           QStringList{texto("chv_credencial_produto"),
                       texto("cod_fcontribuinte"),
                       numero("cod_ftipo_ativ_item"),
                       texto("cod_fproduto"),
                       texto("cod_fgtin"),
                       texto("cod_fparticipante"),
                       texto("cod_eproduto"),
                       texto("cod_fncm"),
                       numero("cod_ftipi"),
                       numero("cod_credencial"),
                       FConexaoServidor->DataToSQL(campo("dta_cadastro")->AsDate()),
                       TConexaoServidor::Texto(tenant)}
               .join(QStringLiteral(", ")) +
           QStringLiteral(" )");
}

QString TCredencialProduto::RetornarDescCampo(const QString& NomeCampo) {
    Q_UNUSED(NomeCampo);
    return QString();
}
