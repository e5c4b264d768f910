// Reading an NF-e of 990 items against the same document cut to 99 items, in the same run: a
// reading linear in the items takes about 10x as long for the larger one, a quadratic one about
// 100x; the limit is 15x. Each figure is the best of several readings of each document; every
// round's ratio is printed.
//
// Then the whole reading of a file as the importer does it (TXmlPreparado::Preparar: decoding,
// examination, tree and document), each file in a process started for it, which gives its time
// and the memory it took above what the process held before (the peak resident size): NF-e of 99
// and 990 items on one line and indented, an element of 4,000 and of 32,000 children on lines of
// their own, and NF-e, CT-e and CF-e with 50,000 nested elements. The time of the larger file of
// each pair must stay within 15x of the smaller one's (10x the size), and each byte more of the
// larger file may take no more than 10 bytes of memory; a single file read alone no more than 10x
// its size.
//
// Then the shapes whose reading must stay linear in the file's size, each at 1, 2, 5, 10 and 20
// MB, each file in a process of its own: a long comment, CDATA section and processing
// instruction inside the document, comments and instructions after its root (all read), many
// roots after the document and many attributes on one element (both refused). The time per MB
// of the largest file must stay within 2.5x of the smallest's. Last, a file past the size the
// import reads is refused before it is read.

#include <malloc.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "MemoriaProcesso.h"
#include "U_NotaFiscal.h"
#include "U_XmlPreparado.h"

namespace {

constexpr int kRodadas = 3;
constexpr int kLeiturasPorRodada = 5;
constexpr double kLimite = 15.0;

QString Item(int n) {
    return QStringLiteral(
               "<det nItem=\"%1\"><prod><cProd>P%1</cProd><cEAN>SEM GTIN</cEAN>"
               "<xProd>PRODUTO DE TESTE NUMERO %1 &amp; CIA</xProd><NCM>73181500</NCM>"
               "<CFOP>5102</CFOP><uCom>UN</uCom><qCom>%2.0000</qCom><vUnCom>1.2500000000</vUnCom>"
               "<vProd>%3</vProd><cEANTrib>SEM GTIN</cEANTrib><uTrib>UN</uTrib>"
               "<qTrib>%2.0000</qTrib><vUnTrib>1.2500000000</vUnTrib><indTot>1</indTot></prod>"
               "<imposto><vTotTrib>0.00</vTotTrib><ICMS><ICMS00><orig>0</orig><CST>00</CST>"
               "<modBC>3</modBC><vBC>%3</vBC><pICMS>18.00</pICMS><vICMS>1.00</vICMS></ICMS00>"
               "</ICMS><IPI><cEnq>999</cEnq><IPITrib><CST>50</CST><vBC>%3</vBC><pIPI>5.00</pIPI>"
               "<vIPI>0.50</vIPI></IPITrib></IPI><PIS><PISAliq><CST>01</CST><vBC>%3</vBC>"
               "<pPIS>1.65</pPIS><vPIS>0.10</vPIS></PISAliq></PIS><COFINS><COFINSAliq><CST>01</CST>"
               "<vBC>%3</vBC><pCOFINS>7.60</pCOFINS><vCOFINS>0.40</vCOFINS></COFINSAliq></COFINS>"
               "</imposto><infAdProd>ITEM %1</infAdProd></det>\r\n")
        .arg(n)
        .arg(n % 50 + 1)
        .arg(QString::number((n % 50 + 1) * 1.25, 'f', 2));
}

QString Documento(int itens) {
    QString t = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<nfeProc versao=\"4.00\" "
        "xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe><infNFe "
        "Id=\"NFe35190612345678000195550010000012341000012345\" versao=\"4.00\">\r\n"
        "<ide><cUF>35</cUF><cNF>00001234</cNF><natOp>VENDA</natOp><mod>55</mod><serie>1</serie>"
        "<nNF>1234</nNF><dhEmi>2019-06-03T10:00:00-03:00</dhEmi><tpNF>1</tpNF>"
        "<cMunFG>3550308</cMunFG><tpImp>1</tpImp><tpEmis>1</tpEmis><cDV>5</cDV>"
        "<finNFe>1</finNFe><verProc>1.0</verProc></ide>\r\n"
        "<emit><CNPJ>12345678000195</CNPJ><xNome>EMITENTE</xNome><enderEmit><xLgr>RUA A</xLgr>"
        "<nro>1</nro><cMun>3550308</cMun><xMun>SAO PAULO</xMun><UF>SP</UF></enderEmit>"
        "<CRT>3</CRT></emit>\r\n<dest><CNPJ>44555666000190</CNPJ><xNome>CLIENTE</xNome>"
        "<enderDest><xLgr>RUA B</xLgr><nro>2</nro><cMun>3304557</cMun></enderDest></dest>\r\n");
    for (int i = 1; i <= itens; ++i)
        t += Item(i);
    t += QStringLiteral(
        "<total><ICMSTot><vBC>1.00</vBC><vICMS>1.00</vICMS><vProd>1.00</vProd><vNF>1.00</vNF>"
        "</ICMSTot></total>\r\n<transp><modFrete>9</modFrete></transp>\r\n<cobr><fat>"
        "<nFat>1</nFat><vLiq>1.00</vLiq></fat><dup><nDup>001</nDup><dVenc>2019-07-03</dVenc>"
        "<vDup>1.00</vDup></dup></cobr>\r\n<infAdic><infCpl>OBS</infCpl></infAdic></infNFe>"
        "</NFe><protNFe versao=\"4.00\"><infProt><nProt>1</nProt></infProt></protNFe></nfeProc>"
        "\r\n");
    return t;
}

// Best time, in milliseconds, of reading the text into a new holder.
double Ler(const QString& texto, int itensEsperados) {
    double melhor = 1e300;
    for (int i = 0; i < kLeiturasPorRodada; ++i) {
        TNotaFiscal nf;
        QElapsedTimer t;
        t.start();
        nf.LerXml(texto);
        melhor = std::min(melhor, double(t.nsecsElapsed()) / 1e6);
        if (nf.ErroEstrutura || nf.NFE->Det.Count() != itensEsperados) {
            std::fprintf(stderr, "leitura incompleta: %d de %d itens\n", nf.NFE->Det.Count(),
                         itensEsperados);
            std::exit(2);
        }
    }
    return melhor;
}

// The document with each tag on a line of its own, indented by its depth, as editors save it.
QString Indentado(const QString& Texto) {
    QString r;
    r.reserve(Texto.size() * 2);
    int nivel = 0;
    for (qsizetype i = 0; i < Texto.size(); ++i) {
        const QChar c = Texto[i];
        if (c == u'\r' || c == u'\n')
            continue;
        if (c == u'<' && i + 1 < Texto.size() && Texto[i + 1] != u'?' && Texto[i + 1] != u'!') {
            const bool fecha = Texto[i + 1] == u'/';
            const qsizetype fim = Texto.indexOf(u'>', i);
            const bool vazio = !fecha && fim > 0 && Texto[fim - 1] == u'/';
            if (fecha)
                --nivel;
            if (!r.isEmpty() && r.back() == u'>')
                r += u'\n' + QString(nivel * 4, u' ');
            if (!fecha && !vazio)
                ++nivel;
        }
        r += c;
    }
    return r;
}

// An NF-e whose additional information holds an element of that many empty children, each on a
// line of its own.
QString ComFilhos(int Filhos) {
    QString filhos;
    for (int i = 0; i < Filhos; ++i)
        filhos += QStringLiteral("<x/>\n");
    return Documento(1).replace(
        QStringLiteral("<infCpl>OBS</infCpl>"),
        QStringLiteral("<infCpl>OBS</infCpl><obs>\n") + filhos + QStringLiteral("</obs>"));
}

// Nesting elements, one inside the other, put in place of Marca of Texto.
QString Aninhado(QString Texto, const QString& Marca, int Niveis) {
    QString aninhado;
    aninhado.reserve(Niveis * 7);
    for (int i = 0; i < Niveis; ++i)
        aninhado += QStringLiteral("<x>");
    for (int i = 0; i < Niveis; ++i)
        aninhado += QStringLiteral("</x>");
    return Texto.replace(Marca, Marca + aninhado);
}

QString CTe() {
    return QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cteProc "
        "xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"3.00\"><CTe><infCte "
        "Id=\"CTe35150312345678000195570010000001231000001232\" versao=\"3.00\"><ide><CFOP>5353"
        "</CFOP><mod>57</mod><nCT>123</nCT><dhEmi>2015-03-15T10:00:00-03:00</dhEmi></ide><compl>"
        "<xObs>FRETE</xObs></compl><emit><CNPJ>12345678000195</CNPJ></emit><vPrest><vTPrest>"
        "350.00</vTPrest></vPrest></infCte></CTe></cteProc>\n");
}

QString CFe() {
    return QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<CFe><infCFe "
        "Id=\"CFe35240341555666000274599000012340043211111115\" versao=\"0.07\"><ide><nCFe>4321"
        "</nCFe><dEmi>20240303</dEmi></ide><emit><CNPJ>41555666000274</CNPJ></emit><det "
        "nItem=\"1\"><prod><cProd>P1</cProd><vItem>10.00</vItem></prod></det><infAdic><obsFisco>"
        "OBS</obsFisco></infAdic></infCFe></CFe>\n");
}

struct TMedida {
    double Ms = -1;
    // The peak above what the process held before, in bytes and per byte of the file.
    double Memoria = -1;
    double MemoriaPorTamanho = -1;
    bool Lido = false;
};

// A small document every measuring process reads first, so that what is set up once per
// process (the layouts, the decoders) is not counted against the file measured.
QString gAquecimento;

// What a process started for one file measures (nfe_leitura --medir ARQUIVO AQUECIMENTO): the
// best of five readings, and the peak memory of the first reading above what the process held
// before it, printed as "ms bytes lido".
int MedirAqui(const QString& Caminho, const QString& Aquecimento) {
    TXmlPreparado::Preparar(Aquecimento);
    // Memory freed before goes back to the system, and large blocks are mapped apart and given
    // back as soon as they are freed, so that the peak is what the reading holds at once, not
    // what the allocator keeps; without the reset, the peak is the one kept since the start.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024);
    malloc_trim(0);
    const bool zerado = MemoriaProcesso::ZerarPico();
    const long antes = MemoriaProcesso::VmRssKb();
    double ms = 1e300;
    long pico = 0;
    bool lido = false;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        const std::unique_ptr<TXmlPreparado> p = TXmlPreparado::Preparar(Caminho);
        ms = std::min(ms, double(t.nsecsElapsed()) / 1e6);
        lido = !p->Erro && (p->Nota == nullptr || !p->Nota->ErroEstrutura);
        if (i == 0)
            pico = MemoriaProcesso::PicoKb(zerado);
    }
    std::printf("%f %f %d\n", ms, double(pico - antes) * 1024.0, lido ? 1 : 0);
    return 0;
}

// The reading of the file in a process of its own, started for it: nothing the bench did
// before weighs on its memory.
TMedida Medir(const QString& Caminho) {
    QProcess processo;
    processo.start(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("--medir"), Caminho, gAquecimento});
    TMedida m;
    if (!processo.waitForFinished(-1) || processo.exitStatus() != QProcess::NormalExit ||
        processo.exitCode() != 0)
        return m;
    const QList<QByteArray> campos = processo.readAllStandardOutput().trimmed().split(' ');
    if (campos.size() != 3)
        return m;
    m.Ms = campos[0].toDouble();
    m.Memoria = campos[1].toDouble();
    m.MemoriaPorTamanho = m.Memoria / double(QFile(Caminho).size());
    m.Lido = campos[2] == "1";
    return m;
}

constexpr double kLimiteMemoria = 10.0;

// Reads each file of the pair (the second about 10x the first) and prints both; false when the
// larger takes beyond the time limit, or when each byte more takes beyond the memory limit (the
// memory of the larger file less the smaller's, per byte of the difference: what each document
// holds whatever its size, its model's groups and datasets, does not count).
bool Par(const QTemporaryDir& Pasta, const char* Nome, const QString& Menor, const QString& Maior) {
    const auto gravar = [&Pasta](const QString& Arquivo, const QString& Texto) {
        QFile f(Pasta.filePath(Arquivo));
        if (f.open(QIODevice::WriteOnly))
            f.write(Texto.toUtf8());
        return f.fileName();
    };
    const QString a = gravar(QStringLiteral("menor.xml"), Menor);
    const QString b = gravar(QStringLiteral("maior.xml"), Maior);
    // Each file in turn in a few processes, the best of each: a busy machine slows a process
    // whole.
    TMedida m = Medir(a);
    TMedida g = Medir(b);
    for (int r = 1; r < kRodadas; ++r) {
        const TMedida m2 = Medir(a);
        const TMedida g2 = Medir(b);
        if (m2.Ms >= 0 && (m.Ms < 0 || m2.Ms < m.Ms))
            m.Ms = m2.Ms;
        if (g2.Ms >= 0 && (g.Ms < 0 || g2.Ms < g.Ms))
            g.Ms = g2.Ms;
    }
    const double razao = g.Ms / std::max(m.Ms, 1e-3);
    const double porByte =
        (g.Memoria - m.Memoria) / double(std::max<qint64>(QFile(b).size() - QFile(a).size(), 1));
    const bool ok = m.Ms >= 0 && g.Ms >= 0 && razao <= kLimite && porByte <= kLimiteMemoria;
    std::printf(
        "%-34s %7.0f KB %8.2f ms %5.1fx mem | %7.0f KB %8.2f ms %5.1fx mem | tempo %5.2fx, "
        "memoria por byte a mais %4.1fx %s\n",
        Nome, double(QFile(a).size()) / 1024, m.Ms, m.MemoriaPorTamanho,
        double(QFile(b).size()) / 1024, g.Ms, g.MemoriaPorTamanho, razao, porByte,
        ok ? "ok" : "ACIMA");
    return ok;
}

// Reads the file and prints its figures; false beyond the memory limit.
bool Relatar(const char* Nome, const QString& Caminho) {
    const TMedida m = Medir(Caminho);
    const bool ok = m.Ms >= 0 && m.MemoriaPorTamanho <= kLimiteMemoria;
    std::printf("%-34s %7.0f KB %9.2f ms %5.1fx mem | %s | %s\n", Nome,
                double(QFile(Caminho).size()) / 1024, m.Ms, m.MemoriaPorTamanho,
                m.Ms < 0 ? "o processo caiu"
                : m.Lido ? "lido"
                         : "recusado",
                ok ? "ok" : "ACIMA");
    return ok;
}

// The document of one item with Antes placed before its additional information's end, and Depois
// after its root.
QString Moldado(const QString& Antes, const QString& Depois = QString()) {
    return Documento(1).replace(QStringLiteral("<infCpl>OBS</infCpl>"),
                                QStringLiteral("<infCpl>OBS</infCpl>") + Antes) +
           Depois;
}

// A shape of file at a given size in bytes.
using TForma = QString (*)(qsizetype Bytes);

QString Repetido(const QString& Peca, qsizetype Bytes) {
    return Peca.repeated(std::max<qsizetype>(1, Bytes / Peca.size()));
}

const struct {
    const char* Nome;
    TForma Forma;
} kFormas[] = {
    {"comentario longo",
     [](qsizetype b) {
         return Moldado(QStringLiteral("<!--") + Repetido(QStringLiteral("comentario "), b) +
                        QStringLiteral("-->"));
     }},
    {"CDATA longo",
     [](qsizetype b) {
         return Documento(1).replace(QStringLiteral("<infCpl>OBS</infCpl>"),
                                     QStringLiteral("<infCpl><![CDATA[") +
                                         Repetido(QStringLiteral("texto <b> "), b) +
                                         QStringLiteral("]]></infCpl>"));
     }},
    {"instrucao longa",
     [](qsizetype b) {
         return Moldado(QStringLiteral("<?proc ") + Repetido(QStringLiteral("instrucao "), b) +
                        QStringLiteral("?>"));
     }},
    {"comentarios apos a raiz",
     [](qsizetype b) {
         return Moldado(QString(), Repetido(QStringLiteral("<!-- c -->\n<?p x?>\n  \n"), b));
     }},
    {"muitas raizes (recusado)",
     [](qsizetype b) { return Moldado(QString(), Repetido(QStringLiteral("<r/>"), b)); }},
    {"muitos atributos (recusado)",
     [](qsizetype b) {
         QString atributos;
         atributos.reserve(b + 64);
         for (qsizetype i = 0; atributos.size() < b; ++i)
             atributos += QStringLiteral(" a%1=\"1\"").arg(i);
         return Moldado(QStringLiteral("<obs") + atributos + QStringLiteral("/>"));
     }},
};

constexpr double kLimitePorMB = 2.5;

// Each shape at 1 to 20 MB, each file read in a process of its own: the time per MB of the
// largest within kLimitePorMB of the smallest's.
bool FormasLineares(const QTemporaryDir& Pasta) {
    std::printf(
        "\nFormas de arquivo de 1 a 20 MB (TXmlPreparado::Preparar), cada arquivo num processo: "
        "tempo por MB (limite %.1fx entre 20 MB e 1 MB)\n",
        kLimitePorMB);
    bool ok = true;
    for (const auto& f : kFormas) {
        double primeiro = -1;
        double ultimo = -1;
        std::printf("%-30s", f.Nome);
        for (const int mb : {1, 2, 5, 10, 20}) {
            const QString caminho = Pasta.filePath(QStringLiteral("forma.xml"));
            {
                QFile arquivo(caminho);
                if (arquivo.open(QIODevice::WriteOnly))
                    arquivo.write(f.Forma(qsizetype(mb) * 1024 * 1024).toUtf8());
            }
            const double tamanho = double(QFile(caminho).size()) / (1024.0 * 1024.0);
            const TMedida m = Medir(caminho);
            const double porMB = m.Ms / tamanho;
            if (primeiro < 0)
                primeiro = porMB;
            ultimo = porMB;
            std::printf(" | %2d MB %8.1f ms %6.1f ms/MB %s", mb, m.Ms, porMB,
                        m.Ms < 0 ? "caiu"
                        : m.Lido ? "lido"
                                 : "recusado");
            std::fflush(stdout);
        }
        const double razao = ultimo / std::max(primeiro, 1e-3);
        const bool dentro = primeiro > 0 && razao <= kLimitePorMB;
        std::printf(" | %.2fx %s\n", razao, dentro ? "ok" : "ACIMA");
        ok = ok && dentro;
    }
    // A file past the largest size read: refused before a byte of it is read, whatever it holds.
    const QString grande = Pasta.filePath(QStringLiteral("grande.xml"));
    {
        QFile arquivo(grande);
        if (arquivo.open(QIODevice::WriteOnly))
            arquivo.resize(TXmlPreparado::TamanhoMaximo + 1);
    }
    QElapsedTimer t;
    t.start();
    const std::unique_ptr<TXmlPreparado> p = TXmlPreparado::Preparar(grande);
    const double ms = double(t.nsecsElapsed()) / 1e6;
    const bool recusado = bool(p->Erro);
    std::printf("arquivo de %lld bytes (limite %lld): %.3f ms, %s\n",
                static_cast<long long>(TXmlPreparado::TamanhoMaximo + 1),
                static_cast<long long>(TXmlPreparado::TamanhoMaximo), ms,
                recusado ? "recusado antes da leitura" : "LIDO");
    return ok && recusado;
}

bool Unico(const QTemporaryDir& Pasta, const char* Nome, const QString& Texto) {
    QFile f(Pasta.filePath(QStringLiteral("unico.xml")));
    if (f.open(QIODevice::WriteOnly))
        f.write(Texto.toUtf8());
    f.close();
    return Relatar(Nome, f.fileName());
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QTemporaryDir pasta;
    {
        QFile f(pasta.filePath(QStringLiteral("aquecimento.xml")));
        if (f.open(QIODevice::WriteOnly) && f.write(Documento(1).toUtf8()) > 0)
            gAquecimento = f.fileName();
    }
    if (argc == 4 && qstrcmp(argv[1], "--medir") == 0)
        return MedirAqui(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    // "nfe_leitura ARQUIVO...": the whole reading of each file given, alone.
    if (argc > 1) {
        bool ok = true;
        for (int i = 1; i < argc; ++i)
            ok = Relatar(argv[i], QString::fromLocal8Bit(argv[i])) && ok;
        return ok ? 0 : 1;
    }
    const QString pequeno = Documento(99);
    const QString grande = Documento(990);
    std::printf(
        "nfe_leitura: LerXml de uma NF-e de 990 itens contra a mesma com 99 itens "
        "(limite %.0fx)\n",
        kLimite);
    double pior = 0;
    for (int r = 1; r <= kRodadas; ++r) {
        const double t99 = Ler(pequeno, 99);
        const double t990 = Ler(grande, 990);
        const double razao = t990 / t99;
        pior = std::max(pior, razao);
        std::printf("rodada %d: 99 itens %.3f ms, 990 itens %.3f ms, razao %.2fx\n", r, t99, t990,
                    razao);
    }
    std::printf("pior razao %.2fx: %s\n", pior,
                pior <= kLimite ? "dentro do limite" : "ACIMA DO LIMITE");

    std::printf(
        "\nLeitura do arquivo inteiro (TXmlPreparado::Preparar), cada arquivo num processo: "
        "tempo, memoria de pico / tamanho do arquivo (limites %.0fx e %.0fx)\n",
        kLimite, kLimiteMemoria);
    bool ok = pior <= kLimite;
    ok = Par(pasta, "NF-e 99 x 990 itens", pequeno, grande) && ok;
    ok = Par(pasta, "NF-e 99 x 990 itens, indentada", Indentado(pequeno), Indentado(grande)) && ok;
    ok = Par(pasta, "4.000 x 32.000 filhos em linhas", ComFilhos(4000), ComFilhos(32000)) && ok;
    const QString nfe = Aninhado(Documento(1), QStringLiteral("<infCpl>OBS</infCpl>"), 50000);
    ok = Unico(pasta, "NF-e com 50.000 niveis", nfe) && ok;
    ok = Unico(pasta, "CT-e com 50.000 niveis",
               Aninhado(CTe(), QStringLiteral("<xObs>FRETE</xObs>"), 50000)) &&
         ok;
    ok = Unico(pasta, "CF-e com 50.000 niveis",
               Aninhado(CFe(), QStringLiteral("<obsFisco>OBS</obsFisco>"), 50000)) &&
         ok;
    ok = FormasLineares(pasta) && ok;
    return ok ? 0 : 1;
}
