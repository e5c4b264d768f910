#include "U_GTIN.h"

#include "U_ConexaoServidor.h"
#include "U_DocumentosFiscais.h"
#include "U_Field.h"
#include "U_Produto.h"
#include "U_VorstalException.h"

TGTIN::TGTIN(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai, QObject* parent)
    : TClasseNegocioFilho(ConexaoServidor, ObjetoPai, parent) {}

TGTIN::~TGTIN() = default;

TNegocioPtr<TGTIN> TGTIN::Create(TConexaoServidor* ConexaoServidor, TProduto* ObjetoPai) {
    auto g = TClasseNegocio::Novo<TGTIN>(ConexaoServidor, ObjetoPai);
    if (ObjetoPai != nullptr) {
        g->cod_fproduto = ObjetoPai->cod_fproduto;
        g->cod_fcontribuinte = ObjetoPai->cod_fcontribuinte;
        g->Setcnpj_licenca(ObjetoPai->cnpj_licenca());
    }
    g->flg_validar_gtin = true;
    return g;
}

void TGTIN::DataSetToAtributoFixo(TClientDataSet* DataSet) {
    TClasseNegocioFilho::DataSetToAtributoFixo(DataSet);
    if (DataSet == nullptr)
        return;
    const auto texto = [DataSet](const char* nome) {
        const TField* f = DataSet->FindField(QString::fromLatin1(nome));
        return f != nullptr ? f->AsString() : QString();
    };
    cod_fcontribuinte = texto("COD_FCONTRIBUINTE");
    cod_fproduto = texto("COD_FPRODUTO");
    cod_gtin = texto("COD_GTIN");
    und_gtin = texto("UND_GTIN");
    const TField* emb = DataSet->FindField(QStringLiteral("EMB_GTIN"));
    emb_gtin = emb != nullptr ? emb->AsFloat() : 0.0;
    flg_status_gtin = texto("FLG_STATUS_REG");
    cod_fsistema = texto("COD_FSISTEMA");
}

void TGTIN::EfetuarPreValidacao() {
    TClasseNegocioFilho::EfetuarPreValidacao();
    if (cod_fproduto.trimmed().isEmpty())
        throw EVorstalAlert(QStringLiteral("O código do produto deve ser informado!"));
    const QString gtin = cod_gtin.trimmed();
    if (!gtin.isEmpty() && gtin.left(13).count(QLatin1Char('0')) == gtin.left(13).size())
        throw EVorstalAlert(
            QStringLiteral("O código de GTIN do produto não pode ser \"0000000000000\" !"));
    // Blank or "SEM GTIN": the product has no bar code to register.
    if (TDocumentosFiscais::SemCodigoBarras(gtin))
        throw EVorstalAlert(QStringLiteral("O código de GTIN do produto deve ser informado!"));
    if (flg_validar_gtin && FTipoOperacao != toExclusao && !TDocumentosFiscais::ValidaEAN(gtin))
        throw EVorstalError(QStringLiteral("O código de GTIN informado é inválido!"));
    if (emb_gtin <= 0)
        emb_gtin = 1;
    const QString unidade = und_gtin.trimmed();
    if (unidade.isEmpty() || unidade == QLatin1String("0") || unidade == QLatin1String("-1"))
        throw EVorstalAlert(
            QStringLiteral("A unidade do GTIN (Código de Barras) deve ser informado!"));
}

QString TGTIN::MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) {
    if (DataSet == nullptr)
        return QString();
    const auto valor = [DataSet](const char* nome) {
        return DataSet->FieldByName(QString::fromLatin1(nome))->AsString();
    };
    const auto texto = [&valor](const char* nome) { return TConexaoServidor::Texto(valor(nome)); };
    const QString contribuinte = texto("COD_FCONTRIBUINTE");
    const QString produto = texto("COD_FPRODUTO");
    const QString embalagem = valor("EMB_GTIN").trimmed();
    return QStringLiteral(
               "insert into tab_fgtin (cod_fcontribuinte, cod_fproduto, cod_gtin, und_gtin, "
               "emb_gtin, flg_status_reg, cod_fsistema, cod_ftipo_ativ_item, cnpj_licenca) "
               "values (") +
           QStringList{
               contribuinte,
               produto,
               texto("COD_GTIN"),
               texto("UND_GTIN"),
               TConexaoServidor::Texto(embalagem.isEmpty() ? QStringLiteral("1") : embalagem),
               QStringLiteral("'A'"),
               texto("COD_FSISTEMA"),
               QStringLiteral("(select min(p.cod_ftipo_ativ_item) from tab_fproduto p "
                              "where p.cod_fcontribuinte = ") +
                   contribuinte + QStringLiteral(" and p.cod_fproduto = ") + produto +
                   QLatin1Char(')'),
               TConexaoServidor::Texto(cnpj_licenca())}
               .join(QStringLiteral(", ")) +
           QLatin1Char(')');
}

QString TGTIN::RetornarDescCampo(const QString& NomeCampo) {
    static const QHash<QString, QString> descricoes = {
        {QStringLiteral("COD_FCONTRIBUINTE"), QStringLiteral("Contribuinte")},
        {QStringLiteral("COD_FPRODUTO"), QStringLiteral("Produto")},
        {QStringLiteral("COD_GTIN"), QStringLiteral("Cód. Barras")},
        {QStringLiteral("UND_GTIN"), QStringLiteral("Unidade")},
        {QStringLiteral("EMB_GTIN"), QStringLiteral("Qtd. por Embalagem")},
        {QStringLiteral("FLG_STATUS_REG"), QStringLiteral("Status")},
        {QStringLiteral("COD_FSISTEMA"), QStringLiteral("Sistema")},
    };
    const auto i = descricoes.constFind(NomeCampo.toUpper());
    return i != descricoes.constEnd() ? *i : TClasseNegocioFilho::RetornarDescCampo(NomeCampo);
}

QString TGTIN::SQLListarFilhos() {
    const auto* produto = qobject_cast<const TProduto*>(FObjetoNegocioPai);
    return QStringLiteral("select g.* from tab_fgtin g where g.cod_fproduto = ") +
           TConexaoServidor::Texto(produto != nullptr ? produto->cod_fproduto : QString()) +
           QStringLiteral(" and g.cod_fcontribuinte = ") +
           TConexaoServidor::Texto(produto != nullptr ? produto->cod_fcontribuinte : QString()) +
           QStringLiteral(" order by g.cod_gtin");
}

void TGTIN::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) {
    TClasseNegocioFilho::AcertarChaveObjetoFilho(ObjetoPai);
    const auto* produto = qobject_cast<const TProduto*>(ObjetoPai);
    if (produto == nullptr)
        return;
    cod_fcontribuinte = produto->cod_fcontribuinte;
    cod_fproduto = produto->cod_fproduto;
    cod_ftipo_ativ_item = produto->cod_ftipo_ativ_item;
    // The code belongs to the product's tenant.
    if (!produto->cnpj_licenca().isEmpty())
        Setcnpj_licenca(produto->cnpj_licenca());
}

QString TGTIN::SQLLocalizarProduto(const QString& Cod_Contribuinte, const QString& GTIN) {
    const QString gtin = TConexaoServidor::Texto(GTIN);
    return QStringLiteral(
               "select coalesce(g.cod_fproduto, p.cod_fproduto) as cod_fproduto, p.cod_barras, "
               "g.cod_gtin from tab_fgtin g left join tab_fproduto p on p.cod_fcontribuinte = "
               "g.cod_fcontribuinte and p.cod_fproduto = g.cod_fproduto and "
               "p.cod_ftipo_ativ_item = g.cod_ftipo_ativ_item where g.cod_fcontribuinte = ") +
           TConexaoServidor::Texto(Cod_Contribuinte) + QStringLiteral(" and (g.cod_gtin = ") +
           gtin + QStringLiteral(" or p.cod_barras = ") + gtin + QStringLiteral(")");
}

void TGTIN::localizarProduto(const QString& Cod_Contribuinte, const QString& GTIN) {
    TClientDataSet ds;
    FConexaoServidor->AbrirSQL(SQLLocalizarProduto(Cod_Contribuinte, GTIN), ds);
    if (!ds.Active() || ds.IsEmpty())
        return;
    ds.First();
    const QString produto = ds.FieldByName(QStringLiteral("COD_FPRODUTO"))->AsString();
    if (!produto.trimmed().isEmpty())
        cod_fproduto = produto;
}
