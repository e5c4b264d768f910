#include "U_ProcessaAlertaFiscal.h"

#include <QDomDocument>
#include <QFile>
#include <QSaveFile>
#include <QtMath>

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_Field.h"
#include "U_Formatacao.h"
#include "U_VorstalException.h"
#include "U_Win1252.h"

namespace {

// Rates are compared to the ten-thousandth, as the ERP stores them with two decimals.
qint64 ChaveAliquota(double Aliquota) {
    return qRound64(Aliquota * 10000.0);
}

}  // namespace

TProcessaAlertaFiscal::TProcessaAlertaFiscal(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseBasicaConexao(ConexaoServidor, parent) {
    cdsTributac_ = new TClientDataSet(this);
    cdsTributac_->setObjectName(QStringLiteral("CDS_TRIBUTAC"));
    cdsProdut2_ = new TClientDataSet(this);
    cdsProdut2_->setObjectName(QStringLiteral("CDS_Produt2"));
    cdsUpdateProdut_ = new TClientDataSet(this);
    cdsUpdateProdut_->setObjectName(QStringLiteral("CDS_UpdateProdut"));
    TFieldDefs& defs = cdsUpdateProdut_->FieldDefs();
    defs.Add(QStringLiteral("lj_associacao"), ftInteger);
    defs.Add(QStringLiteral("pr_codint"), ftInteger);
    defs.Add(QStringLiteral("tr_codig"), ftInteger);
    defs.Add(QStringLiteral("icmsCstSaida"), ftString, 3);
    defs.Add(QStringLiteral("icmsSaida"), ftFloat);
    cdsUpdateProdut_->CreateDataSet();
}

TProcessaAlertaFiscal::~TProcessaAlertaFiscal() = default;

int TProcessaAlertaFiscal::LerAssociacao(const QString& Texto) {
    bool ok = false;
    const int associacao = Texto.trimmed().toInt(&ok);
    if (!ok)
        throw EVorstalAlert(QStringLiteral("A associação deve ser um número inteiro."));
    return associacao;
}

QString TProcessaAlertaFiscal::SQLTabelasERPExistem() {
    return QStringLiteral(
        "select count(*) from (select 1 as x) t where to_regclass('produt2') is not null "
        "and to_regclass('tributac') is not null");
}

bool TProcessaAlertaFiscal::TabelasERPExistem() {
    return FConexaoServidor->ExecSQLExiste(SQLTabelasERPExistem());
}

QString TProcessaAlertaFiscal::SQLProdutos(int Associacao) {
    // A 13- or 14-digit barcode does not fit a 32-bit integer.
    return QStringLiteral(
               "select p.pr_codint, cast(p.pr_cbarra as bigint) as pr_cbarra from produt2 p "
               "where lj_associacao = %1 order by p.pr_cbarra")
        .arg(Associacao);
}

QString TProcessaAlertaFiscal::SQLTributacoes(int Associacao) {
    return QStringLiteral(
               "select * from tributac where lj_associacao = %1 order by tr_tipo,aliquota")
        .arg(Associacao);
}

void TProcessaAlertaFiscal::AbrirProdutos(int Associacao) {
    FConexaoServidor->AbrirSQL(SQLProdutos(Associacao), *cdsProdut2_);
    codigoPorBarra_.clear();
    codigoPorBarra_.reserve(cdsProdut2_->RecordCount());
    TField* barra = cdsProdut2_->FieldByName(QStringLiteral("PR_CBARRA"));
    TField* codigo = cdsProdut2_->FieldByName(QStringLiteral("PR_CODINT"));
    cdsProdut2_->DisableControls();
    for (cdsProdut2_->First(); !cdsProdut2_->Eof(); cdsProdut2_->Next())
        if (!barra->IsNull())
            // The first row of a barcode wins, as a search from the top finds it.
            codigoPorBarra_.insert(barra->AsLargeInt(), int(codigo->AsInteger()));
    cdsProdut2_->First();
    cdsProdut2_->EnableControls();
}

void TProcessaAlertaFiscal::AbrirTributacoes(int Associacao) {
    FConexaoServidor->AbrirSQL(SQLTributacoes(Associacao), *cdsTributac_);
    codigoTributacao_.clear();
    TField* tipo = cdsTributac_->FieldByName(QStringLiteral("TR_TIPO"));
    TField* aliquota = cdsTributac_->FieldByName(QStringLiteral("ALIQUOTA"));
    TField* codigo = cdsTributac_->FieldByName(QStringLiteral("TR_CODIG"));
    cdsTributac_->DisableControls();
    for (cdsTributac_->First(); !cdsTributac_->Eof(); cdsTributac_->Next()) {
        if (aliquota->IsNull())
            continue;
        const auto chave =
            qMakePair(tipo->AsString().toUpper(), ChaveAliquota(aliquota->AsFloat()));
        if (!codigoTributacao_.contains(chave))
            codigoTributacao_.insert(chave, codigo->AsInteger());
    }
    cdsTributac_->First();
    cdsTributac_->EnableControls();
}

void TProcessaAlertaFiscal::Processar(const QString& Associacao, const QString& ArquivoXML) {
    const int associacao = LerAssociacao(Associacao);
    if (!TabelasERPExistem())
        throw EVorstalAlert(QStringLiteral("Tabelas do ERP (produt2, tributac) não encontradas."));
    AbrirProdutos(associacao);
    FUltimoProduto.lj_associacao = associacao;
    AbrirTributacoes(associacao);
    FUltimoSegmentoId = 0;

    QFile arquivo(ArquivoXML);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw EVorstalError(
            QStringLiteral("Não foi possível abrir o arquivo XML \"%1\".").arg(ArquivoXML),
            arquivo.errorString());
    QDomDocument documento;
    QString erro;
    int linha = 0;
    int coluna = 0;
    if (!documento.setContent(&arquivo, &erro, &linha, &coluna))
        throw EVorstalError(
            QStringLiteral("O arquivo XML \"%1\" é inválido.").arg(ArquivoXML),
            QStringLiteral("%1 (linha %2, coluna %3)").arg(erro).arg(linha).arg(coluna));
    arquivo.close();
    QDomElement raiz = documento.documentElement();
    try {
        PercorrerNo(raiz, raiz.nodeName(), 0);
    } catch (...) {
        MostrarLista();
        throw;
    }
    MostrarLista();
}

void TProcessaAlertaFiscal::PercorrerNo(QDomNode& No, const QString& NomeNo, int Indice) {
    const bool produtos = NomeNo.toLower() == QLatin1String("tributacoes");
    // Siblings are followed one by one: an indexed child list would be searched from the start
    // for every product.
    for (QDomNode filho = No.firstChild(); !filho.isNull(); filho = filho.nextSibling()) {
        if (!filho.hasChildNodes())
            LerValorNo(NomeNo, filho.nodeValue(), Indice);
        else
            PercorrerNo(filho, filho.nodeName(), Indice);
        if (produtos) {
            GravarProdutoAtual(NomeNo, QString(), Indice);
            // The product is taken: its nodes are freed.
            while (filho.hasChildNodes())
                if (filho.removeChild(filho.firstChild()).isNull())
                    break;
        }
    }
}

void TProcessaAlertaFiscal::LerValorNo(const QString& NomeNo, const QString& Texto, int Indice) {
    (void)Indice;
    const QString nome = NomeNo.toLower();
    if (nome == QLatin1String("codigointerno")) {
        bool ok = false;
        const qint64 barra = Texto.trimmed().toLongLong(&ok);
        if (!ok)
            throw EVorstalError(
                QStringLiteral("Código interno inválido no arquivo XML: \"%1\".").arg(Texto));
        FUltimoProduto.pr_cbarra = barra;
        FUltimoProduto.pr_codint = codigoPorBarra_.value(barra, 0);
    } else if (nome == QLatin1String("icmscstsaida")) {
        FUltimoProduto.cstSaida = Texto;
    } else if (nome == QLatin1String("icmssaida")) {
        QString numero = Texto.trimmed();
        numero.replace(QLatin1Char('.'), QLatin1Char(','));
        double aliquota = 0;
        if (!TryStrToFloat(numero, aliquota))
            throw EVorstalError(
                QStringLiteral("Alíquota de ICMS inválida no arquivo XML: \"%1\".").arg(Texto));
        FUltimoProduto.icmsSaida = aliquota;
    }
}

void TProcessaAlertaFiscal::GravarProdutoAtual(const QString& NomeNo, const QString& Texto,
                                               int Indice) {
    (void)NomeNo;
    (void)Texto;
    (void)Indice;
    if (FUltimoProduto.pr_codint == 0)
        return;
    const auto achado = linhaPorCodigo_.constFind(FUltimoProduto.pr_codint);
    qsizetype posicao = 0;
    if (achado != linhaPorCodigo_.constEnd()) {
        posicao = achado.value();
    } else {
        posicao = qsizetype(linhas_.size());
        linhas_.emplace_back();
        linhaPorCodigo_.insert(FUltimoProduto.pr_codint, posicao);
    }
    TLinhaUpdate& l = linhas_[std::size_t(posicao)];
    l.lj_associacao = FUltimoProduto.lj_associacao;
    l.pr_codint = FUltimoProduto.pr_codint;
    l.icmsCstSaida = FUltimoProduto.cstSaida.left(3);
    l.icmsSaida = FUltimoProduto.icmsSaida;
    l.tr_codig = PegarCodigoTributacao(FUltimoProduto.cstSaida, FUltimoProduto.icmsSaida);
}

QString TProcessaAlertaFiscal::TipoTributacao(const QString& Cst) {
    const QString cst = Cst.mid(1, 2);
    if (cst == QLatin1String("00"))
        return QStringLiteral("T");
    if (cst == QLatin1String("20"))
        return QStringLiteral("R");
    if (cst == QLatin1String("40"))
        return QStringLiteral("I");
    if (cst == QLatin1String("10") || cst == QLatin1String("60") || cst == QLatin1String("70"))
        return QStringLiteral("F");
    return QStringLiteral("I");
}

qint64 TProcessaAlertaFiscal::PegarCodigoTributacao(const QString& Cst, double Aliquota) const {
    return codigoTributacao_.value(qMakePair(TipoTributacao(Cst), ChaveAliquota(Aliquota)), 0);
}

void TProcessaAlertaFiscal::MostrarLista() {
    TClientDataSet& ds = *cdsUpdateProdut_;
    TField* associacao = ds.FieldByName(QStringLiteral("lj_associacao"));
    TField* codigo = ds.FieldByName(QStringLiteral("pr_codint"));
    TField* tributacao = ds.FieldByName(QStringLiteral("tr_codig"));
    TField* cst = ds.FieldByName(QStringLiteral("icmsCstSaida"));
    TField* aliquota = ds.FieldByName(QStringLiteral("icmsSaida"));
    ds.DisableControls();
    ds.EmptyDataSet();
    for (auto l = linhas_.crbegin(); l != linhas_.crend(); ++l) {
        ds.Append();
        associacao->SetAsInteger(l->lj_associacao);
        codigo->SetAsInteger(l->pr_codint);
        tributacao->SetAsInteger(l->tr_codig);
        cst->SetAsString(l->icmsCstSaida);
        aliquota->SetAsFloat(l->icmsSaida);
        ds.Post();
    }
    ds.First();
    ds.EnableControls();
}

void TProcessaAlertaFiscal::GravarScript(const QString& Arquivo) const {
    QByteArray texto;
    texto.reserve(qsizetype(linhas_.size()) * 80);
    for (auto l = linhas_.crbegin(); l != linhas_.crend(); ++l)
        texto += Win1252::Codificar(QStringLiteral("update produt set tr_codig = %1 where "
                                                   "lj_associacao = %2 and pr_codint = %3;\r\n")
                                        .arg(l->tr_codig)
                                        .arg(l->lj_associacao)
                                        .arg(l->pr_codint));
    QSaveFile arquivo(Arquivo);
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(texto) != texto.size() ||
        !arquivo.commit())
        throw EVorstalError(
            QStringLiteral("Não foi possível gravar o arquivo de script \"%1\".").arg(Arquivo),
            arquivo.errorString());
}
