// Files refused for what their values or structure hold, in each kind of file (own and received
// NF-e, CT-e, CF-e): a number that cannot be read or lies beyond any amount, a text too long for
// its column or holding a control character, an item number given twice, a missing element.
// Each is refused whole, nothing of the document stored (a number refuses the file before any
// register is written), and a line of its refusal names the element or field and its value.

#include <QDirIterator>
#include <functional>

#include "TesteCTeCFe.h"

using namespace TesteCTeCFe;

namespace {

struct TCasoMotivo {
    const char* Nome;
    std::function<QString()> Texto;
    // What the refusal's line must hold.
    QStringList Trechos;
};

const QString kLonga = QString(130, QLatin1Char('L'));

// The document tables of every kind.
const char* const kDocumentos[] = {
    "tab_fdocto_fiscal",      "tab_fdocto_fiscal_item", "tab_edocto_fiscal",
    "tab_edocto_fiscal_item", "tab_fdocto_ex",          "tab_fdocto_ex_item",
    "tab_edocto_ex_cte_nfe",  "tab_fdocto_ex_cte_nfe",  "tab_fmovto_ecf"};
// With the registers they write.
const char* const kCadastros[] = {"tab_fparticipante", "tab_fproduto", "tab_funidade", "tab_fgtin",
                                  "tab_fecf"};

class ImportaXmlMotivos : public ImportacaoCTeCFe {
  protected:
    void SetUp() override {
        ImportacaoCTeCFe::SetUp();
        Executar(TransportadorComCredencialCTe());
    }
    // Rows of each document table (and of each register), one text per table.
    QStringList Documentos(bool ComCadastros = false) {
        QStringList tabelas;
        for (const char* t : kDocumentos)
            tabelas << QLatin1String(t);
        if (ComCadastros)
            for (const char* t : kCadastros)
                tabelas << QLatin1String(t);
        QStringList r;
        for (const QString& t : tabelas)
            r << t + QLatin1Char('=') + QString::number(Contar(t));
        return r;
    }
    void Recusar(const QList<TCasoMotivo>& Casos, bool SoDocumentos = false);
    // Every line the run wrote about the file: the outcome files beside the XMLs and the day
    // log.
    QStringList LinhasDoArquivo(const QString& Nome) {
        QStringList r;
        QDirIterator it(Pasta(), {QStringLiteral("*.txt")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            r += Linhas(it.next()).filter(Nome);
        return r + LogDoDia().filter(Nome);
    }
};

// A received NF-e: from a supplier outside the taxpayer to establishment E.
TNFeXml Recebida() {
    TNFeXml n;
    n.nNF = 2;
    n.Emitente = kForaDoContribuinte;
    n.Destinatario = kEstabImp;
    n.Itens = ItensPadrao();
    return n;
}

TNFeXml Propria() {
    TNFeXml n;
    n.Itens = ItensPadrao();
    return n;
}

TCFeXml Cupom() {
    TCFeXml c;
    TItemCFe a;
    a.cProd = QStringLiteral("P1");
    a.ICMS = QStringLiteral(
        "<ICMS00><Orig>0</Orig><CST>00</CST><pICMS>18.00</pICMS><vICMS>1.80</vICMS></ICMS00>");
    TItemCFe b;
    b.cProd = QStringLiteral("P2");
    b.ICMS = QStringLiteral("<ICMS40><Orig>0</Orig><CST>40</CST></ICMS40>");
    c.Itens = {a, b};
    return c;
}

// The text with the first occurrence of De replaced by Para (which must be there).
QString Trocar(const QString& Texto, const QString& De, const QString& Para) {
    const qsizetype i = Texto.indexOf(De);
    EXPECT_GE(i, 0) << De.toStdString();
    if (i < 0)
        return Texto;
    return Texto.left(i) + Para + Texto.mid(i + De.size());
}

class ImportaXmlNumerosIlegiveis : public ImportaXmlMotivos {};

// Imports each case's file alone, from a clean slate: the document tables (with SoDocumentos;
// else the registers too) are as before it, the file left the folder, no line says it was
// processed, and one of its lines holds every Trechos.
void ImportaXmlMotivos::Recusar(const QList<TCasoMotivo>& Casos, bool SoDocumentos) {
    for (const TCasoMotivo& c : Casos) {
        SCOPED_TRACE(c.Nome);
        LimparCTeCFe();
        Limpar();
        Executar(TransportadorComCredencialCTe());
        const QStringList antes = Documentos(!SoDocumentos);
        const QString nome = QString::fromLatin1(c.Nome) + QStringLiteral(".xml");
        GravarXml(nome, c.Texto());

        importador_->ImportaPastaXml(Pasta());

        EXPECT_EQ(Documentos(!SoDocumentos), antes);
        EXPECT_FALSE(Existe(nome));
        const QStringList linhas = LinhasDoArquivo(nome);
        bool nomeado = false;
        for (const QString& l : linhas) {
            bool todos = true;
            for (const QString& t : c.Trechos)
                todos = todos && l.contains(t);
            nomeado = nomeado || todos;
        }
        EXPECT_TRUE(nomeado) << c.Trechos.join(QStringLiteral(" + ")).toStdString() << " em\n"
                             << linhas.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(linhas.filter(QStringLiteral("PROCESSADO |")).isEmpty())
            << linhas.join(QLatin1Char('\n')).toStdString();
    }
}

TEST_F(ImportaXmlNumerosIlegiveis, CadaTipoDeArquivoRecusaONumeroNomeandoElementoEValor) {
    const QString propria = TextoNFe(Propria());
    const QString recebida = TextoNFe(Recebida());
    const QString cte = TextoCTe(TCTeXml());
    const QString cfe = TextoCFe(Cupom());
    const auto trocar = [](const QString& Texto, const char* De, const char* Para) {
        return [=] { return Trocar(Texto, QString::fromUtf8(De), QString::fromUtf8(Para)); };
    };
    const QString nao = QStringLiteral("não é um número válido");
    const QString inteiro = QStringLiteral("não é um valor inteiro válido");
    const QString faixa = QStringLiteral("está fora da faixa aceita");
    Recusar({
        {"nfe_propria_vprod",
         trocar(propria, "<vProd>100.00</vProd>", "<vProd>cem</vProd>"),
         {QStringLiteral("Elemento <vProd>: 'cem'"), nao}},
        {"nfe_propria_vicms",
         trocar(propria, "<vICMS>27.00</vICMS>", "<vICMS>18,0,0</vICMS>"),
         {QStringLiteral("Elemento <vICMS>: '18,0,0'"), nao}},
        {"nfe_propria_faixa",
         trocar(propria, "<vProd>100.00</vProd>", "<vProd>999999999999999999.99</vProd>"),
         {QStringLiteral("Elemento <vProd>: '999999999999999999.99'"), faixa}},
        {"nfe_recebida_vprod",
         trocar(recebida, "<vProd>100.00</vProd>", "<vProd>cem</vProd>"),
         {QStringLiteral("Elemento <vProd>: 'cem'"), nao}},
        {"nfe_recebida_picms",
         trocar(recebida, "<pICMS>18.00</pICMS>", "<pICMS>18,0,0</pICMS>"),
         {QStringLiteral("Elemento <pICMS>: '18,0,0'"), nao}},
        {"cte_vicms",
         trocar(cte, "<vICMS>42.00</vICMS>", "<vICMS>18,0,0</vICMS>"),
         {QStringLiteral("Elemento <vICMS>: '18,0,0'"), nao}},
        {"cte_vtprest",
         trocar(cte, "<vTPrest>350.00</vTPrest>", "<vTPrest>cem</vTPrest>"),
         {QStringLiteral("Elemento <vTPrest>: 'cem'"), nao}},
        {"cte_cmunini",
         trocar(cte, "<cMunIni>3509502</cMunIni>", "<cMunIni>35O9502</cMunIni>"),
         {QStringLiteral("Elemento <cMunIni>: '35O9502'"), inteiro}},
        {"cte_cmun_transportador",
         trocar(cte, "<cMun>3509502</cMun>", "<cMun>x</cMun>"),
         {QStringLiteral("Elemento <cMun>: 'x'"), inteiro}},
        {"cte_faixa",
         trocar(cte, "<vTPrest>350.00</vTPrest>", "<vTPrest>999999999999999999.99</vTPrest>"),
         {QStringLiteral("Elemento <vTPrest>: '999999999999999999.99'"), faixa}},
        {"cfe_vitem",
         trocar(cfe, "<vItem>10.00</vItem>", "<vItem>cem</vItem>"),
         {QStringLiteral("Elemento <vItem>: 'cem'"), nao}},
        {"cfe_vicms",
         trocar(cfe, "<vICMS>1.80</vICMS>", "<vICMS>18,0,0</vICMS>"),
         {QStringLiteral("Elemento <vICMS>: '18,0,0'"), nao}},
        // The second item's: the first item's registers are not written either.
        {"cfe_qcom_segundo_item",
         [&] {
             const QString de = QStringLiteral("<qCom>1.0000</qCom>");
             const qsizetype i = cfe.indexOf(de, cfe.indexOf(de) + 1);
             return cfe.left(i) + QStringLiteral("<qCom>1,0,0</qCom>") + cfe.mid(i + de.size());
         },
         {QStringLiteral("Elemento <qCom>: '1,0,0'"), nao}},
        {"cfe_caixa",
         trocar(cfe, "<numeroCaixa>012</numeroCaixa>", "<numeroCaixa>O12</numeroCaixa>"),
         {QStringLiteral("Elemento <numeroCaixa>: 'O12'"), inteiro}},
        {"cfe_faixa",
         trocar(cfe, "<vItem>10.00</vItem>", "<vItem>999999999999999999.99</vItem>"),
         {QStringLiteral("Elemento <vItem>: '999999999999999999.99'"), faixa}},
    });

    // The same files with their numbers whole are stored.
    for (const QString& texto : {propria, recebida, cte, cfe})
        importador_->ImportarXml(GravarXml(QStringLiteral("bom.xml"), texto));
    for (const char* t : {"tab_fdocto_fiscal", "tab_edocto_fiscal", "tab_fmovto_ecf"})
        EXPECT_GT(Contar(QLatin1String(t)), 0) << t;
    EXPECT_GT(Contar(QStringLiteral("tab_fdocto_ex"), QStringLiteral("cod_fdocto_ex <> 900001")),
              0);
}

TEST_F(ImportaXmlMotivos, TextosEEstruturasRecusadosPeloMotivoReal) {
    const QString propria = TextoNFe(Propria());
    const QString recebida = TextoNFe(Recebida());
    const QString cte = TextoCTe(TCTeXml());
    const QString cfe = TextoCFe(Cupom());
    const auto trocar = [](const QString& Texto, const QString& De, const QString& Para) {
        return [=] { return Trocar(Texto, De, Para); };
    };
    const auto sem = [&cte](const char* Elemento) {
        return [&cte, Elemento] {
            const QString nome = QString::fromLatin1(Elemento);
            const qsizetype de = cte.indexOf(QLatin1Char('<') + nome + QLatin1Char('>'));
            const QString fim = QStringLiteral("</") + nome + QLatin1Char('>');
            const qsizetype ate = cte.indexOf(fim, de) + fim.size();
            return cte.left(de) + cte.mid(ate);
        };
    };
    const QString xProd = QStringLiteral("<xProd>PRODUTO XP-1</xProd>");
    const QString controle = QStringLiteral("contém o caractere de controle 0x85");
    const QString longo = QStringLiteral("tem 130 caracteres; o campo aceita até");
    const QString repetido = QStringLiteral("Elemento <det>: nItem '1' aparece em mais de um item");
    const QString ausente = QStringLiteral("ausente no CT-e.");
    // Refused before anything is written: no register either.
    Recusar({
        {"nfe_propria_nitem_repetido",
         trocar(propria, QStringLiteral("nItem=\"2\""), QStringLiteral("nItem=\"1\"")),
         {repetido}},
        {"nfe_propria_sem_det",
         [] {
             TNFeXml n = Propria();
             n.Itens.clear();
             return TextoNFe(n);
         },
         {QStringLiteral("NFe NÃO IMPORTADA - NOTA SEM ITENS")}},
        {"nfe_propria_sem_tpnf",
         [] {
             TNFeXml n = Propria();
             n.tpNF.clear();
             return TextoNFe(n);
         },
         {QStringLiteral("Elemento <tpNF>: ''")}},
        {"nfe_recebida_nitem_repetido",
         trocar(recebida, QStringLiteral("nItem=\"2\""), QStringLiteral("nItem=\"1\"")),
         {repetido}},
        {"nfe_recebida_xprod_controle",
         trocar(recebida, xProd, QStringLiteral("<xProd>A&#x85;B</xProd>")),
         {QStringLiteral("'DES_COMPLEMENTAR'"), controle}},
        {"cte_xobs_controle",
         trocar(cte, QStringLiteral("<xObs>FRETE DE MERCADORIAS</xObs>"),
                QStringLiteral("<xObs>A&#x85;B</xObs>")),
         {QStringLiteral("XML NF NÃO IMPORTADA"), QStringLiteral("'DES_NFE_INF_ADIC'"), controle}},
        {"cte_sem_cfop", sem("CFOP"), {QStringLiteral("Elemento <CFOP>: ") + ausente}},
        {"cte_sem_nct", sem("nCT"), {QStringLiteral("Elemento <nCT>: ") + ausente}},
        {"cte_sem_dhemi", sem("dhEmi"), {QStringLiteral("Elemento <dhEmi>: ") + ausente}},
        {"cte_sem_vtprest", sem("vTPrest"), {QStringLiteral("Elemento <vTPrest>: ") + ausente}},
        {"cfe_nitem_repetido",
         trocar(cfe, QStringLiteral("nItem=\"2\""), QStringLiteral("nItem=\"1\"")),
         {repetido}},
        {"cfe_sem_det",
         [] {
             TCFeXml c = Cupom();
             c.Itens.clear();
             return TextoCFe(c);
         },
         {QStringLiteral("nenhum elemento <det>")}},
    });
    // An own-issue NF-e or a CF-e keeps the registers written before its refusal (the
    // recipient, the products of its other lines) for the next attempt; none of its rows is
    // stored, and the refused register's reason is the document's.
    Recusar(
        {
            {"nfe_propria_xprod_longo",
             trocar(propria, xProd,
                    QStringLiteral("<xProd>") + kLonga + QStringLiteral("</xProd>")),
             {QStringLiteral("DES_PRODUTO"), QStringLiteral("'") + kLonga + QStringLiteral("'"),
              longo}},
            // A value far past the line's old cut: the field and the cause still named.
            {"nfe_propria_xprod_mil",
             trocar(propria, xProd,
                    QStringLiteral("<xProd>") + QString(1000, QLatin1Char('M')) +
                        QStringLiteral("</xProd>")),
             {QStringLiteral("DES_PRODUTO"),
              QStringLiteral("tem 1000 caracteres; o campo aceita até")}},
            {"nfe_propria_xprod_controle",
             trocar(propria, xProd, QStringLiteral("<xProd>A&#x85;B</xProd>")),
             {QStringLiteral("'DES_PRODUTO'"), controle}},
            {"nfe_propria_destinatario_longo",
             trocar(propria, QStringLiteral("<xNome>DESTINATARIO</xNome>"),
                    QStringLiteral("<xNome>") + kLonga + QStringLiteral("</xNome>")),
             {QStringLiteral("NOM_PARTICIPANTE"), longo}},
            {"cfe_cprod_longo",
             trocar(cfe, QStringLiteral("<cProd>P2</cProd>"),
                    QStringLiteral("<cProd>") + kLonga + QStringLiteral("</cProd>")),
             {QStringLiteral("Item 2"), QStringLiteral("COD_FPRODUTO"), longo}},
            {"cfe_cprod_controle",
             trocar(cfe, QStringLiteral("<cProd>P2</cProd>"),
                    QStringLiteral("<cProd>A&#x85;B</cProd>")),
             {QStringLiteral("Item 2"), QStringLiteral("'COD_FPRODUTO'"), controle}},
        },
        true);
}

// A file's document is its one signed element and its children: a second infNFe, infCte or
// infCFe, with or without Id, or an item outside the document refuses the file, naming it,
// and nothing of it is stored (no register either).
TEST_F(ImportaXmlMotivos, DocumentoSoAssinado) {
    const QString propria = TextoNFe(Propria());
    const QString recebida = TextoNFe(Recebida());
    const QString cte = TextoCTe(TCTeXml());
    const QString cfe = TextoCFe(Cupom());
    TNFeXml outra = Propria();
    outra.nNF = 77;
    TCTeXml outroCTe;
    outroCTe.nCT = 777;
    TCFeXml outroCFe = Cupom();
    outroCFe.nCFe = 777;
    const QString item = QStringLiteral(
        "<det nItem=\"5\"><prod><cProd>XP-9</cProd><vProd>61.04</vProd><vItem>61.04</vItem>"
        "</prod></det>");
    const auto depois = [](const QString& Texto, const char* Fim, const QString& Extra) {
        return [=] { return Trocar(Texto, QLatin1String(Fim), QLatin1String(Fim) + Extra); };
    };
    const auto naAssinatura = [&item](const QString& Texto) {
        return [=] {
            return Trocar(Texto, QStringLiteral("<SignatureValue>"),
                          item + QStringLiteral("<SignatureValue>"));
        };
    };
    const QString segundaNFe =
        QStringLiteral("<infNFe versao=\"4.00\">") + item + QStringLiteral("</infNFe>");
    const QString segundoCTe = QStringLiteral(
        "<infCte versao=\"3.00\"><vPrest><vTPrest>999.00</vTPrest></vPrest></infCte>");
    const QString segundoCFe =
        QStringLiteral("<infCFe versao=\"0.07\">") + item + QStringLiteral("</infCFe>");
    const QString comId = QStringLiteral(" de Id \"");
    const QString dentroNFe = QStringLiteral(" dentro de <NFe>");
    Recusar({
        {"nfe_propria_segunda_sem_id",
         depois(propria, "</infNFe>", segundaNFe),
         {QStringLiteral("Segundo elemento <infNFe> sem Id") + dentroNFe}},
        {"nfe_recebida_segunda_sem_id",
         depois(recebida, "</infNFe>", segundaNFe),
         {QStringLiteral("Segundo elemento <infNFe> sem Id") + dentroNFe}},
        {"nfe_propria_segunda_com_id",
         depois(propria, "</infNFe>",
                QString(segundaNFe)
                    .replace(QStringLiteral("<infNFe "),
                             QStringLiteral("<infNFe Id=\"NFe%1\" ").arg(Chave(outra)))),
         {QStringLiteral("Segundo elemento <infNFe>") + comId + QStringLiteral("NFe") +
          Chave(outra)}},
        {"nfe_propria_det_na_assinatura",
         naAssinatura(propria),
         {QStringLiteral("Item <det> dentro de <Signature>, fora do documento <infNFe>")}},
        {"nfe_recebida_det_na_assinatura",
         naAssinatura(recebida),
         {QStringLiteral("Item <det> dentro de <Signature>")}},
        {"cte_segundo_sem_id",
         depois(cte, "</infCte>", segundoCTe),
         {QStringLiteral("Segundo elemento <infCte> sem Id dentro de <CTe>")}},
        {"cte_segundo_com_id",
         depois(cte, "</infCte>",
                QString(segundoCTe)
                    .replace(QStringLiteral("<infCte "),
                             QStringLiteral("<infCte Id=\"CTe%1\" ").arg(ChaveCTe(outroCTe)))),
         {QStringLiteral("Segundo elemento <infCte>") + comId}},
        {"cfe_segundo_sem_id",
         depois(cfe, "</infCFe>", segundoCFe),
         {QStringLiteral("Segundo elemento <infCFe> sem Id dentro de <CFe>")}},
        {"cfe_segundo_com_id",
         depois(cfe, "</infCFe>",
                QString(segundoCFe)
                    .replace(QStringLiteral("<infCFe "),
                             QStringLiteral("<infCFe Id=\"CFe%1\" ").arg(ChaveCFe(outroCFe)))),
         {QStringLiteral("Segundo elemento <infCFe>") + comId}},
        {"cfe_det_na_assinatura",
         naAssinatura(cfe),
         {QStringLiteral("Item <det> dentro de <Signature>, fora do documento <infCFe>")}},
    });
}

// Numbers are read only in the layouts' form: digits, at most one point with the element's
// decimals. Each other form, and an empty or missing required value, refuses the file of every
// kind naming the element and the value; the forms of the layouts are read as they stand.
TEST_F(ImportaXmlNumerosIlegiveis, NumerosDoLeiaute) {
    const struct {
        const char* Tipo;
        QString Texto;
        const char* Elemento;
        const char* Valor;
    } arquivos[] = {
        {"nfe_propria", TextoNFe(Propria()), "vProd", "100.00"},
        {"nfe_recebida", TextoNFe(Recebida()), "vProd", "100.00"},
        {"cte", TextoCTe(TCTeXml()), "vTPrest", "350.00"},
        {"cfe", TextoCFe(Cupom()), "vItem", "10.00"},
    };
    // The form in the file, and the value the refusal names.
    const struct {
        const char* Nome;
        const char* NoArquivo;
        const char* Nomeado;
    } formas[] = {
        {"virgula", "1,154", "1,154"},
        {"expoente", "1.5408E2", "1.5408E2"},
        {"ponto_final", "154.", "154."},
        {"ponto_inicial", ".08", ".08"},
        {"decimais", "1.154", "1.154"},
        {"sinal", "-1.00", "-1.00"},
        {"mais", "+1.00", "+1.00"},
        {"branco_dentro", "1 154.00", "1 154.00"},
        {"vazio", "", ""},
        {"brancos", "   ", ""},
        {"comentario", "<!-- 1.00 -->", ""},
    };
    std::vector<QByteArray> nomes;
    nomes.reserve(std::size(arquivos) * (std::size(formas) + 1));
    QList<TCasoMotivo> casos;
    for (const auto& a : arquivos) {
        const QString elemento = QLatin1String(a.Elemento);
        const QString de = QStringLiteral("<%1>%2</%1>").arg(elemento, QLatin1String(a.Valor));
        for (const auto& f : formas) {
            nomes.push_back(QByteArray(a.Tipo) + '_' + f.Nome);
            const QString para =
                QStringLiteral("<%1>%2</%1>").arg(elemento, QString::fromUtf8(f.NoArquivo));
            casos.append({nomes.back().constData(),
                          [texto = a.Texto, de, para] { return Trocar(texto, de, para); },
                          {QStringLiteral("Elemento <%1>: '%2' não é um número válido")
                               .arg(elemento, QString::fromUtf8(f.Nomeado))}});
        }
    }
    // A quantity the item requires, left out.
    for (const auto& a : {arquivos[0], arquivos[1]}) {
        nomes.push_back(QByteArray(a.Tipo) + "_sem_qcom");
        casos.append({nomes.back().constData(),
                      [texto = a.Texto] {
                          return Trocar(texto, QStringLiteral("<qCom>1.0000</qCom>"), QString());
                      },
                      {QStringLiteral("Elemento <qCom>: ausente")}});
    }
    Recusar(casos, true);

    // The layouts' forms: no point, one decimal, the element's whole decimals.
    LimparCTeCFe();
    Limpar();
    Executar(TransportadorComCredencialCTe());
    TNFeXml nfe = Propria();
    nfe.Itens[0].vProd = QStringLiteral("1154");
    nfe.Itens[1].vProd = QStringLiteral("0.5");
    importador_->ImportarXml(GravarXml(QStringLiteral("nfe_formas.xml"), TextoNFe(nfe)));
    EXPECT_EQ(Valor(QStringLiteral("select vlr_docto_fiscal::text from tab_fdocto_fiscal")),
              QStringLiteral("1154.50"));
    importador_->ImportarXml(
        GravarXml(QStringLiteral("cte_formas.xml"),
                  Trocar(TextoCTe(TCTeXml()), QStringLiteral("<vTPrest>350.00</vTPrest>"),
                         QStringLiteral("<vTPrest>350</vTPrest>"))));
    EXPECT_EQ(
        Valor(QStringLiteral("select vlr_docto_ex::text from tab_fdocto_ex where chv_nfe = '%1'")
                  .arg(ChaveCTe(TCTeXml()))),
        QStringLiteral("350.00"));
    TCFeXml cupom = Cupom();
    cupom.Itens[0].vItem = QStringLiteral("10.5");
    importador_->ImportarXml(GravarXml(QStringLiteral("cfe_formas.xml"), TextoCFe(cupom)));
    EXPECT_EQ(
        Valor(QStringLiteral("select sum(vlr_item)::text from tab_fmovto_ecf where chv_cfe = '%1'")
                  .arg(ChaveCFe(cupom))),
        QStringLiteral("20.50"));
}

}  // namespace
