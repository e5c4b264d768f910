/*
 * Reads NF-e documents through TNotaFiscal::LerXml and checks the model it fills, then the failure
 * path and the importer that calls it with text taken from a file. Many inputs are sample files
 * altered by string replacement, so one detail differs at a time. A structural error does not make
 * LerXml return false: it sets ErroEstrutura, and the fixture tests follow the file into the
 * Invalidos folder and the message into two logs. Cancellations need NfeCancelada set before
 * reading; their values land in NfeCanc and NFE stays empty.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <cmath>

#include "CaminhosTeste.h"
#include "PastaTemporaria.h"
#include "TesteXml.h"
#include "U_Aplicacao.h"
#include "U_DocumentoXml.h"
#include "U_ImportaXmlNfe.h"
#include "U_NotaFiscal.h"
#include "U_Win1252.h"
#include "VariavelDeAmbiente.h"

namespace {

QString Dados(const char* nome) {
    QFile f(CaminhosTeste::PastaFonte() + QStringLiteral("/tests/xml_import/dados/") +
            QString::fromUtf8(nome));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
    return QString::fromUtf8(f.readAll());
}

QString SemElemento(QString texto, const QString& nome) {
    // The space or closing bracket required after the name keeps Signature from matching
    // SignatureValue. Inverted greediness makes the star stop at the first closing tag instead of
    // the last, and the dot has to match line breaks because the element may span lines. An
    // element nested in another of the same name would be cut too early.
    texto.remove(QRegularExpression(QStringLiteral("<%1[ >].*</%1>").arg(nome),
                                    QRegularExpression::DotMatchesEverythingOption |
                                        QRegularExpression::InvertedGreedinessOption));
    return texto;
}

QString Cur(const Currency& c) {
    return c.ToString();
}

// A leftover time of day gives a text that equals no date, so an expectation such as 03/06/2019
// also proves that the time was dropped from the value read.
QString Data(const TDateTime& d) {
    if (d.Vazia())
        return QStringLiteral("zero");
    // The date alone: no time of day.
    if (d.Valor() != std::floor(d.Valor()))
        return QStringLiteral("com hora");
    return d.ToQDate().toString(QStringLiteral("dd/MM/yyyy"));
}

// The values a reading fills, as one text, so two readings can be compared whole.
QString Resumo(const TNFe& n) {
    // Fields are listed in a fixed order and the collections are written out item by item, so a
    // missing or extra item changes the text too. A field not listed here can differ between two
    // readings without being noticed.
    QStringList r;
    r << n.infNFe->ID << QString::number(n.infNFe->Versao()) << QString::number(n.Ide->cUF)
      << QString::number(n.Ide->nNF) << Data(n.Ide->dhEmi) << Data(n.Ide->dSaiEnt)
      << QString::number(n.Ide->tpNF) << n.Ide->verProc << n.Emit->CNPJCPF << n.Emit->xNome
      << n.Emit->EnderEmit->xMun << n.Dest->CNPJCPF << n.Dest->xNome << n.Dest->Email
      << n.Dest->EnderDest->xPais << QString::number(n.Dest->EnderDest->cPais);
    for (int i = 0; i < n.Det.Count(); ++i) {
        const TDetCollectionItem& d = *n.Det.Items(i);
        const TICMS& icms = *d.Imposto->ICMS;
        r << QString::number(d.Prod->nItem) << d.Prod->cProd << d.Prod->cEAN << d.Prod->CFOP
          << Cur(d.Prod->qCom) << QString::number(d.Prod->vUnCom) << Cur(d.Prod->vProd)
          << QString::number(int(icms.orig)) << icms.CST << icms.CSOSN << Cur(icms.vICMS)
          << d.Imposto->IPI->CST << d.Imposto->PIS->CST
          << QString::number(d.Imposto->ISSQN->cListServ) << d.infAdProd;
    }
    r << Cur(n.Total->ICMSTot->vNF) << Cur(n.Total->ISSQNtot->vISS)
      << QString::number(int(n.Transp->modFrete)) << n.Cobr->Fat->nFat;
    for (int i = 0; i < n.Cobr->Dup.Count(); ++i)
        r << n.Cobr->Dup.Items(i)->nDup << Data(n.Cobr->Dup.Items(i)->dVenc)
          << Cur(n.Cobr->Dup.Items(i)->vDup);
    for (int i = 0; i < n.InfAdic->obsCont.Count(); ++i)
        r << n.InfAdic->obsCont.Items(i)->xCampo << n.InfAdic->obsCont.Items(i)->xTexto;
    return r.join(QLatin1Char(';'));
}

// The 44 digits of the key, without the NFe prefix that stands before them in the Id attribute.
// The event in the cancellation test refers to the same key.
const QString kChave400 = QStringLiteral("35190612345678000195550010000012341000012345");

}  // namespace

TEST(LerXmlNfe, Nfe400ComProtocoloEAssinatura) {
    TNotaFiscal nf;
    const QString texto = Dados("nfe_400_proc.xml");
    // True does not mean the document was valid: LerXml also returns true after a structure error,
    // so ErroEstrutura is checked separately.
    EXPECT_TRUE(nf.LerXml(texto));
    const TNFe& n = *nf.NFE;
    EXPECT_FALSE(nf.ErroEstrutura);
    EXPECT_EQ(n.infNFe->ID, kChave400);
    EXPECT_EQ(n.infNFe->Versao(), 4);
    EXPECT_TRUE(nf.NfeProtocolada);
    EXPECT_TRUE(nf.NfeAssinada);
    EXPECT_EQ(Data(n.Ide->dhEmi), QStringLiteral("03/06/2019"));
    EXPECT_EQ(Data(n.Ide->dSaiEnt), QStringLiteral("04/06/2019"));
    EXPECT_EQ(n.Ide->tpNF, 1);
    EXPECT_EQ(n.Ide->modelo, 55);
    EXPECT_EQ(n.Emit->xNome, QStringLiteral("EMITENTE & FILHOS LTDA"));
    EXPECT_EQ(n.Emit->EnderEmit->CEP, 1001000);
    EXPECT_EQ(n.Dest->CNPJCPF, QStringLiteral("00000000123456ESTR"));
    EXPECT_EQ(n.Dest->EnderDest->cPais, 2496);

    // ASSERT, because the lines below index the three items and must not run on a shorter list.
    ASSERT_EQ(n.Det.Count(), 3);
    const TDetCollectionItem& i1 = *n.Det.Items(0);
    const TDetCollectionItem& i2 = *n.Det.Items(1);
    const TDetCollectionItem& i3 = *n.Det.Items(2);
    EXPECT_EQ(i1.Prod->nItem, 1);
    EXPECT_EQ(i2.Prod->nItem, 2);
    EXPECT_EQ(i3.Prod->nItem, 3);
    EXPECT_EQ(i1.Prod->cProd, QStringLiteral("A-001"));
    EXPECT_EQ(i1.Prod->cEAN, QStringLiteral("7891234567895"));
    EXPECT_EQ(i1.infAdProd, QStringLiteral("LOTE 7"));
    EXPECT_EQ(i1.Imposto->ICMS->CST, QStringLiteral("00"));
    // Item 1 has CST 00 and its CSOSN holds the text 0, while item 3 expects an empty CSOSN. A
    // check for the absence of a CSOSN has to accept both.
    EXPECT_EQ(i1.Imposto->ICMS->CSOSN, QStringLiteral("0"));
    EXPECT_EQ(Cur(i1.Imposto->ICMS->vICMS), QStringLiteral("4,5"));
    EXPECT_EQ(Cur(i1.Imposto->PIS->vPIS), QStringLiteral("0,41"));
    EXPECT_TRUE(i1.Imposto->IPI->CST.isEmpty());
    EXPECT_EQ(i2.Prod->cProd, QStringLiteral("B-002"));
    // Exact equality on a double needs the reader to convert the decimal text straight to the
    // nearest double, as this literal is.
    EXPECT_EQ(i2.Prod->vUnCom, 12.3456);
    EXPECT_EQ(Cur(i2.Prod->vDesc), QStringLiteral("1,04"));
    EXPECT_EQ(i2.Imposto->ICMS->CSOSN, QStringLiteral("102"));
    EXPECT_EQ(i2.Imposto->ICMS->CST, QString());
    EXPECT_EQ(i2.Imposto->ICMS->orig, tomEstrangeiraInterna);
    EXPECT_EQ(i2.infAdProd, QString());
    EXPECT_EQ(i3.Prod->cEAN, QString());
    EXPECT_EQ(i3.Imposto->IPI->CST, QStringLiteral("03"));
    EXPECT_EQ(i3.Imposto->IPI->cEnq, QStringLiteral("999"));
    EXPECT_EQ(i3.Imposto->ISSQN->cListServ, 1401);
    EXPECT_EQ(i3.Imposto->ICMS->CSOSN, QString());

    EXPECT_EQ(Cur(n.Total->ICMSTot->vNF), QStringLiteral("161"));
    EXPECT_EQ(Cur(n.Total->ISSQNtot->vServ), QStringLiteral("100"));
    // 9 (no freight) stays the number.
    EXPECT_EQ(int(n.Transp->modFrete), 9);
    ASSERT_EQ(n.Transp->Vol.Count(), 1);
    EXPECT_EQ(Cur(n.Transp->Vol.Items(0)->pesoB), QStringLiteral("13"));
    ASSERT_EQ(n.Transp->Vol.Items(0)->Lacres.Count(), 2);
    EXPECT_EQ(n.Transp->Vol.Items(0)->Lacres.Items(1)->nLacre, QStringLiteral("L-02"));
    ASSERT_EQ(n.Cobr->Dup.Count(), 2);
    EXPECT_EQ(n.Cobr->Dup.Items(1)->nDup, QStringLiteral("002"));
    EXPECT_EQ(Data(n.Cobr->Dup.Items(1)->dVenc), QStringLiteral("03/08/2019"));
    EXPECT_EQ(Cur(n.Cobr->Fat->vLiq), QStringLiteral("161"));
    ASSERT_EQ(n.InfAdic->obsCont.Count(), 1);
    EXPECT_EQ(n.InfAdic->obsCont.Items(0)->xCampo, QStringLiteral("Pedido"));
    EXPECT_EQ(n.InfAdic->obsCont.Items(0)->xTexto, QStringLiteral("4471"));
    // The reader holds the whole text again after the items.
    EXPECT_EQ(nf.Leitor->Arquivo(), texto);

    // The same document without protocol and signature reads the same.
    TNotaFiscal semProtocolo;
    const QString cortado =
        SemElemento(SemElemento(texto, QStringLiteral("protNFe")), QStringLiteral("Signature"));
    // Confirms that the pattern matched. On an unchanged text the two flags below would fail for a
    // reason that has nothing to do with the reader.
    ASSERT_FALSE(cortado.contains(QLatin1String("<Signature")));
    ASSERT_FALSE(cortado.contains(QLatin1String("<protNFe")));
    EXPECT_TRUE(semProtocolo.LerXml(cortado));
    EXPECT_FALSE(semProtocolo.NfeProtocolada);
    EXPECT_FALSE(semProtocolo.NfeAssinada);
    EXPECT_EQ(Resumo(*semProtocolo.NFE), Resumo(n));
}

TEST(LerXmlNfe, Nfe310Referencias) {
    TNotaFiscal nf;
    EXPECT_TRUE(nf.LerXml(Dados("nfe_310.xml")));
    const TNFe& n = *nf.NFE;
    EXPECT_FALSE(nf.ErroEstrutura);
    EXPECT_EQ(n.infNFe->ID, QStringLiteral("41160798765432000110550020000456781987654321"));
    // VersaoStr gives the attribute with its name and quotes and keeps 3.10 as written, where the
    // number from Versao() is 3.1.
    EXPECT_EQ(n.infNFe->VersaoStr(), QStringLiteral("versao=\"3.10\""));
    EXPECT_FALSE(nf.NfeProtocolada);
    EXPECT_EQ(n.Ide->tpNF, 0);
    EXPECT_EQ(Data(n.Ide->dhEmi), QStringLiteral("15/07/2016"));
    ASSERT_EQ(n.Ide->NFref.Count(), 2);
    EXPECT_EQ(n.Ide->NFref.Items(0)->refNFe,
              QStringLiteral("41160798765432000110550020000456001000000019"));
    // The first reference is a key and the second a note described by its fields. RefNF exists in
    // both, so a number of 0, not a null pointer, tells that it was not filled.
    EXPECT_EQ(n.Ide->NFref.Items(0)->RefNF->nNF, 0);
    EXPECT_EQ(n.Ide->NFref.Items(1)->RefNF->nNF, 777);
    EXPECT_EQ(n.Ide->NFref.Items(1)->RefNF->modelo, 1);
    EXPECT_EQ(n.Ide->NFref.Items(1)->RefNF->AAMM, QStringLiteral("1606"));
    EXPECT_EQ(n.Emit->EnderEmit->nro, QStringLiteral("S/N"));
    EXPECT_EQ(n.Dest->CNPJCPF, QStringLiteral("12345678909"));
    EXPECT_EQ(n.Dest->xNome, QStringLiteral("JOSE D'AVILA"));
    // Read values replace the defaults: an absent country leaves 0 and an empty name.
    EXPECT_EQ(n.Dest->EnderDest->cPais, 0);
    EXPECT_EQ(n.Dest->EnderDest->xPais, QString());

    ASSERT_EQ(n.Det.Count(), 2);
    const TDetCollectionItem& i1 = *n.Det.Items(0);
    ASSERT_EQ(i1.Prod->DI.Count(), 1);
    const TDICollectionItem& di = *i1.Prod->DI.Items(0);
    EXPECT_EQ(di.nDi, QStringLiteral("1612345678"));
    EXPECT_EQ(Data(di.dDesemb), QStringLiteral("05/07/2016"));
    ASSERT_EQ(di.adi.Count(), 2);
    EXPECT_EQ(di.adi.Items(1)->nSeqAdi, 2);
    EXPECT_EQ(Cur(di.adi.Items(1)->vDescDI), QStringLiteral("3,5"));
    EXPECT_EQ(i1.Imposto->ICMS->CST, QStringLiteral("20"));
    EXPECT_EQ(Cur(i1.Imposto->ICMS->pRedBC), QStringLiteral("33,33"));
    EXPECT_EQ(i1.Imposto->IPI->CST, QStringLiteral("50"));
    EXPECT_EQ(Cur(i1.Imposto->IPI->vIPI), QStringLiteral("20"));
    EXPECT_EQ(Cur(i1.Imposto->II->vBc), QStringLiteral("180"));
    EXPECT_EQ(i1.Imposto->PIS->CST, QStringLiteral("07"));
    EXPECT_EQ(Cur(i1.Imposto->ICMSUFDest->pICMSInterPart), QStringLiteral("80"));
    // A method beside a plain field: with 80 read for pICMSInterPart it returns 20, the rest up to
    // 100.
    EXPECT_EQ(Cur(i1.Imposto->ICMSUFDest->pICMSInterPartRemet()), QStringLiteral("20"));
    // An IPI group without IPITrib or IPINT in an entry document.
    EXPECT_EQ(n.Det.Items(1)->Imposto->IPI->CST, QStringLiteral("53"));
    EXPECT_EQ(n.Det.Items(1)->Imposto->ICMS->CST, QStringLiteral("41"));

    EXPECT_EQ(int(n.Transp->modFrete), int(titfPorContaEmitente));
    EXPECT_EQ(n.Transp->Transporta->CNPJCPF, QStringLiteral("98765432100"));
    EXPECT_EQ(n.Transp->veicTransp->placa, QStringLiteral("ABC1234"));
    ASSERT_EQ(n.Transp->Reboque.Count(), 1);
    EXPECT_EQ(n.Transp->Reboque.Items(0)->placa, QStringLiteral("XYZ9876"));
    EXPECT_EQ(n.Cobr->Dup.Count(), 0);
    ASSERT_EQ(n.InfAdic->obsFisco.Count(), 1);
    EXPECT_EQ(n.InfAdic->obsFisco.Items(0)->xCampo, QStringLiteral("Regime"));
    ASSERT_EQ(n.InfAdic->procRef.Count(), 1);
    EXPECT_EQ(n.InfAdic->procRef.Items(0)->indProc, 1);
    EXPECT_EQ(n.exporta->UFembarq, QStringLiteral("PR"));
    EXPECT_EQ(n.compra->xPed, QStringLiteral("PC-9921"));
}

TEST(LerXmlNfe, Nfe200SemDataHora) {
    TNotaFiscal nf;
    EXPECT_TRUE(nf.LerXml(Dados("nfe_200.xml")));
    const TNFe& n = *nf.NFE;
    EXPECT_FALSE(nf.ErroEstrutura);
    EXPECT_EQ(n.infNFe->ID, QStringLiteral("33120511222333000181550010000000101000000107"));
    EXPECT_EQ(n.infNFe->VersaoStr(), QStringLiteral("versao=\"2.00\""));
    EXPECT_TRUE(nf.NfeProtocolada);
    EXPECT_FALSE(nf.NfeAssinada);
    EXPECT_EQ(n.Ide->nNF, 10);
    // The three dates stay zero without a structure error, so code that uses the issue date has to
    // handle Vazia.
    EXPECT_TRUE(n.Ide->dhEmi.Vazia());
    EXPECT_TRUE(n.Ide->dSaiEnt.Vazia());
    EXPECT_TRUE(n.Ide->hSaiEnt.Vazia());
    EXPECT_EQ(n.Emit->CRT, 1);
    EXPECT_EQ(n.Dest->CNPJCPF, QStringLiteral("44555666000190"));
    ASSERT_EQ(n.Det.Count(), 1);
    EXPECT_EQ(n.Det.Items(0)->Imposto->ICMS->CSOSN, QStringLiteral("101"));
    EXPECT_EQ(Cur(n.Det.Items(0)->Imposto->ICMS->vCredICMSSN), QStringLiteral("0,5"));
}

TEST(LerXmlNfe, ChaveEVersaoDosAtributosDeInfNFe) {
    // The key and the version are the attributes of infNFe, whatever their quotes and order.
    TNotaFiscal nf;
    EXPECT_TRUE(
        nf.LerXml(QStringLiteral("<NFe xmlns='http://www.portalfiscal.inf.br/nfe'>"
                                 "<infNFe versao='3.10' Id='NFe77'/></NFe>")));
    // An infNFe with no children at all is accepted. The error cases further down show the
    // contrast: once ide is present, a missing tpNF is a structure error.
    EXPECT_FALSE(nf.ErroEstrutura) << nf.MotivoErroEstrutura.toStdString();
    EXPECT_EQ(nf.NFE->infNFe->ID, QStringLiteral("77"));
    EXPECT_EQ(nf.NFE->infNFe->Versao(), 3.1);
    EXPECT_FALSE(nf.NfeProtocolada);
}

TEST(LerXmlNfe, CompradorEstrangeiro) {
    const QString texto = Dados("nfe_400_proc.xml");
    // A foreign identification becomes 14 digits plus ESTR. Punctuation is dropped and zeros are
    // added on the left, so 12.345-6 gives 123456 and then 00000000123456. Longer numbers keep
    // their first 14 digits. Letters, as in AB12, or an empty value give fourteen nines instead,
    // so different buyers can share that code. A CPF passes through without the suffix.
    const struct {
        const char* dest;
        const char* esperado;
    } casos[] = {
        {"<idEstrangeiro>12.345-6</idEstrangeiro>", "00000000123456ESTR"},
        {"<idEstrangeiro>AB12</idEstrangeiro>", "99999999999999ESTR"},
        {"<idEstrangeiro></idEstrangeiro>", "99999999999999ESTR"},
        {"<idEstrangeiro>123456789012345678</idEstrangeiro>", "12345678901234ESTR"},
        {"<CPF>12345678909</CPF>", "12345678909"},
    };
    for (const auto& c : casos) {
        TNotaFiscal nf;
        QString t = texto;
        // Depends on the sample holding exactly this element. If it changes there, nothing is
        // replaced and the later rows read the sample's own buyer.
        t.replace(QStringLiteral("<idEstrangeiro>12.345-6</idEstrangeiro>"),
                  QString::fromUtf8(c.dest));
        nf.LerXml(t);
        EXPECT_EQ(nf.NFE->Dest->CNPJCPF, QString::fromUtf8(c.esperado)) << c.dest;
    }
}

namespace {

// A scratch application folder (for the daily log) and an XML folder with the file being read.
class LerXmlNfeFalha : public ::testing::Test {
  protected:
    LerXmlNfeFalha() : pastaApp_("LEDRAVON_APP_DIR", app_.Caminho().toUtf8()) {}

    // The path ends with a separator, so file and folder names are appended to it directly.
    QString Pasta() const { return xml_.Caminho(); }
    QString GravarXml(const QString& nome, const QString& texto) {
        QFile f(Pasta() + nome);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto.toUtf8());
        return f.fileName();
    }
    static QStringList Linhas(const QString& caminho) {
        QFile f(caminho);
        // A log that was not written gives an empty list, so the size checks of the callers report
        // it.
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QString t = Win1252::Decodificar(f.readAll());
        // The log has to end with a complete line. That last CR LF leaves an empty part after the
        // split, which is skipped so that the list size equals the number of lines.
        EXPECT_TRUE(t.isEmpty() || t.endsWith(QLatin1String("\r\n")));
        return t.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    static QStringList LogDoDia() {
        return Linhas(TLog::PastaDoDia() + Aplicacao::NomeExecutavel() + QStringLiteral(".log"));
    }

    // Members are built in this order. pastaApp_ takes its value from app_.Caminho(), so app_ has
    // to come first; swapping them would use an object not yet constructed. xml_ is a folder
    // apart, which keeps the daily log away from the files being moved.
    PastaTemporaria app_;
    VariavelDeAmbiente pastaApp_;
    PastaTemporaria xml_;
    TImportaXmlNfe importador_{nullptr};
};

}  // namespace

TEST_F(LerXmlNfeFalha, SemIdVaiParaInvalidos) {
    // The Id stands on the element a, not on infNFe. A reader that searched the text for Id= would
    // accept the key 1; this one must look at the element and refuse the document.
    const QString texto =
        QStringLiteral("<a Id=\"NFe1\"><ide><cUF>35</cUF><tpNF>1</tpNF></ide></a>");
    // An older copy of the same name already in Invalidos is replaced.
    QDir().mkpath(Pasta() + QStringLiteral("Invalidos"));
    {
        QFile antigo(Pasta() + QStringLiteral("Invalidos/nota.xml"));
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
        antigo.write("antigo");
    }
    TNotaFiscal nf;
    // Both are set before LerXml: the path in NFRepositorio names the file that is moved and the
    // name written in the log line.
    nf.Xml = &importador_;
    nf.NFRepositorio = GravarXml(QStringLiteral("nota.xml"), texto);
    EXPECT_TRUE(nf.LerXml(texto));

    EXPECT_TRUE(nf.ErroEstrutura);
    EXPECT_EQ(nf.ChaveErroEstrutura, QString());
    EXPECT_EQ(nf.NFE->infNFe->ID, QString());
    // The text holds a cUF of 35, but reading stops at the missing infNFe, before ide, so the
    // field keeps 0.
    EXPECT_EQ(nf.NFE->Ide->cUF, 0);
    EXPECT_FALSE(QFile::exists(Pasta() + QStringLiteral("nota.xml")));
    QFile movido(Pasta() + QStringLiteral("Invalidos/nota.xml"));
    ASSERT_TRUE(movido.open(QIODevice::ReadOnly));
    // The new content proves the older copy was overwritten and not kept beside it or left in
    // place.
    EXPECT_EQ(QString::fromUtf8(movido.readAll()), texto);

    const QString fim = QStringLiteral(
        "[ALERTA]: NFE COM ERRO NA ESTRUTURA | NFe | nota.xml --> Elemento infNFe não encontrado");
    const QStringList invalidos = Linhas(Pasta() + QStringLiteral("Invalidos/XML_Invalidos.txt"));
    ASSERT_EQ(invalidos.size(), 1);
    // The end and the opening bracket are compared separately because the text between them is not
    // fixed by the test. With no key read, the message has a bare NFe where the key would follow.
    EXPECT_TRUE(invalidos[0].endsWith(fim)) << invalidos[0].toStdString();
    EXPECT_TRUE(invalidos[0].startsWith(QLatin1Char('[')));
    const QStringList log = LogDoDia();
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].endsWith(fim)) << log[0].toStdString();
}

TEST_F(LerXmlNfeFalha, ErrosDeEstruturaLevamAChaveLida) {
    const QString texto = Dados("nfe_400_proc.xml");
    // In the first four rows no Id is read, so the reported key is empty even where the text
    // contains NFe9. In the last four the Id is read before the fault is reached, so the key is
    // known. Row 4, ide without tpNF, is used again by index after the loop: a row inserted above
    // it would change that check.
    const struct {
        const char* nome;
        QString texto;
        QString chave;
    } casos[] = {
        {"texto que nao e XML", QStringLiteral("1234Id=\"NFe9\" versao=\"4.00\""), QString()},
        {"atributo sem aspas", QStringLiteral("<NFe><infNFe Id=NFe9 versao=4.00>"), QString()},
        {"aspas sem fechamento", QStringLiteral("<NFe><infNFe Id=\"NFe9 versao=4.00>"), QString()},
        {"infNFe sem Id", QStringLiteral("<NFe><infNFe versao=\"4.00\"/></NFe>"), QString()},
        {"ide sem tpNF", QString(texto).remove(QStringLiteral("<tpNF>1</tpNF>")), kChave400},
        {"item com numero invalido",
         QString(texto).replace(QStringLiteral("<det nItem=\"2\">"),
                                QStringLiteral("<det nItem=\"x\">")),
         kChave400},
        {"transp sem modFrete", QString(texto).remove(QStringLiteral("<modFrete>9</modFrete>")),
         kChave400},
        {"data de vencimento impossivel",
         QString(texto).replace(QStringLiteral("2019-08-03"), QStringLiteral("2019-08-33")),
         kChave400},
    };
    int n = 0;
    for (const auto& c : casos) {
        // Files get different names so that each move to Invalidos can be checked by itself. The
        // same n is the expected number of lines, since both logs grow by one line per case and
        // are not emptied between them.
        const QString nome = QStringLiteral("nota%1.xml").arg(++n);
        TNotaFiscal nf;
        nf.Xml = &importador_;
        nf.NFRepositorio = GravarXml(nome, c.texto);
        EXPECT_TRUE(nf.LerXml(c.texto)) << c.nome;
        EXPECT_TRUE(nf.ErroEstrutura) << c.nome;
        EXPECT_EQ(nf.ChaveErroEstrutura, c.chave) << c.nome;
        EXPECT_TRUE(QFile::exists(Pasta() + QStringLiteral("Invalidos/") + nome)) << c.nome;
        const QStringList linhas = Linhas(Pasta() + QStringLiteral("Invalidos/XML_Invalidos.txt"));
        ASSERT_EQ(linhas.size(), n) << c.nome;
        // The line names the key read so far, the file and the reason.
        EXPECT_TRUE(linhas.last().contains(QStringLiteral("NFE COM ERRO NA ESTRUTURA | NFe") +
                                           c.chave + QStringLiteral(" | ") + nome +
                                           QStringLiteral(" --> ") + nf.MotivoErroEstrutura))
            << c.nome << ": " << linhas.last().toStdString();
        EXPECT_FALSE(nf.MotivoErroEstrutura.isEmpty()) << c.nome;
        EXPECT_EQ(LogDoDia().size(), n) << c.nome;
    }

    // What was read before the error stays in the model; the flag tells the import.
    TNotaFiscal semTpNF;
    semTpNF.Xml = &importador_;
    // cUF comes before the missing tpNF inside ide and is therefore kept as 35, while the items
    // come after ide and are not reached. A filled model is thus no sign of a complete reading.
    semTpNF.NFRepositorio = GravarXml(QStringLiteral("meia.xml"), casos[4].texto);
    semTpNF.LerXml(casos[4].texto);
    EXPECT_EQ(semTpNF.NFE->Ide->cUF, 35);
    EXPECT_EQ(semTpNF.NFE->Det.Count(), 0);
}

// The import reads the signature and the protocol of the document it cuts out of the file: the
// same flags and values whatever stands around it.
TEST_F(LerXmlNfeFalha, AssinaturaEProtocoloComoOArquivoTraz) {
    const QString t = Dados("nfe_400_proc.xml");
    // Case matters in this search: the wrapper nfeProc does not match, and the cut begins at NFe
    // itself. The 6 added to the end position is the length of the closing tag, so the tag stays
    // in the cut. The XML declaration lies outside it and is put back below.
    const qsizetype iniNFe = t.indexOf(QLatin1String("<NFe"));
    const qsizetype fimNFe = t.indexOf(QLatin1String("</NFe>")) + 6;
    const QString declaracao = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    const QString nfe = declaracao + t.mid(iniNFe, fimNFe - iniNFe);
    const QString semAssinatura = SemElemento(nfe, QStringLiteral("Signature"));
    QString comPrefixo = t;
    // Opening and closing tags change together, or the text would no longer be well formed. The
    // namespace of the element stays the same under its new prefix, so the document still counts
    // as signed.
    comPrefixo
        .replace(QStringLiteral("<Signature xmlns="), QStringLiteral("<ds:Signature xmlns:ds="))
        .replace(QStringLiteral("</Signature>"), QStringLiteral("</ds:Signature>"));
    QString outroNamespace = t;
    // The element name stays Signature and only its namespace changes, which must be enough for it
    // not to count as a signature.
    outroNamespace.replace(QStringLiteral("http://www.w3.org/2000/09/xmldsig#"),
                           QStringLiteral("urn:outro"));
    QString protocoloEmTexto = nfe;
    protocoloEmTexto.replace(QStringLiteral("<infCpl>"),
                             QStringLiteral("<infCpl><![CDATA[<protNFe>]]>"));
    const struct {
        const char* nome;
        QByteArray bytes;
        bool assinada;
        bool protocolada;
    } casos[] = {
        {"processada", t.toUtf8(), true, true},
        {"linha em branco antes da declaracao", QByteArray("\n") + t.toUtf8(), true, true},
        {"marca de ordem de bytes", QByteArray("\xEF\xBB\xBF") + t.toUtf8(), true, true},
        {"sem protocolo", SemElemento(t, QStringLiteral("protNFe")).toUtf8(), true, false},
        {"sem assinatura", SemElemento(t, QStringLiteral("Signature")).toUtf8(), false, true},
        {"assinatura com prefixo", comPrefixo.toUtf8(), true, true},
        {"assinatura de outro namespace", outroNamespace.toUtf8(), false, true},
        {"NFe sem nfeProc", nfe.toUtf8(), true, false},
        {"linhas em branco depois de </NFe>", (nfe + QStringLiteral("\n\n  \n")).toUtf8(), true,
         false},
        {"fim de linha CR LF", nfe.toUtf8().replace("\n", "\r\n"), true, false},
        // A protocol is an element: a text that only mentions one is not authorised.
        {"protocolo so em texto", protocoloEmTexto.toUtf8(), true, false},
    };
    // Read from the string, without the importer. Every case below goes through a file and must
    // give this same summary, including those with CR LF line ends or a byte order mark.
    TNotaFiscal referencia;
    ASSERT_TRUE(referencia.LerXml(t));
    for (const auto& c : casos) {
        QFile f(Pasta() + QStringLiteral("nota.xml"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        // The QFile is still in scope when the importer opens the path, so it is closed here to
        // get its buffered bytes to disk.
        f.close();
        TImportaXmlNfe importador(nullptr);
        // Ownership of the document passes to the importer, so the reference taken from
        // NotaFiscal() below is valid while importador lives.
        importador.SetNotaFiscal(std::make_unique<TNotaFiscal>());
        ASSERT_TRUE(importador.LoadFromFile(f.fileName())) << c.nome;
        const TNotaFiscal& nota = *importador.NotaFiscal();
        EXPECT_FALSE(nota.ErroEstrutura) << c.nome;
        EXPECT_EQ(nota.NfeAssinada, c.assinada) << c.nome;
        EXPECT_EQ(nota.NfeProtocolada, c.protocolada) << c.nome;
        EXPECT_EQ(Resumo(*nota.NFE), Resumo(*referencia.NFE)) << c.nome;
    }
    // A file holding two NF-e, whichever is signed, is no document to read.
    for (const QString& duas :
         {nfe + QLatin1Char('\n') + semAssinatura, semAssinatura + QLatin1Char('\n') + nfe}) {
        QFile f(Pasta() + QStringLiteral("duas.xml"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(duas.toUtf8());
        f.close();
        TImportaXmlNfe importador(nullptr);
        importador.SetNotaFiscal(std::make_unique<TNotaFiscal>());
        // Here the structure error leaves LoadFromFile as an exception instead of ending up in the
        // ErroEstrutura flag. Both orders are tried, so picking the first document, the last one
        // or the signed one would fail in at least one of them.
        EXPECT_THROW(importador.LoadFromFile(f.fileName()), EEstruturaXml);
    }
}

TEST(LerXmlNfe, Cancelamentos) {
    // The two canc files expect the same service, protocol number and environment and differ in
    // ProcCancNfe alone. The event leaves xServ empty, yet counts as processed.
    const struct {
        const char* arquivo;
        const char* xServ;
        const char* nProt;
        int tpAmb;
        bool processado;
    } casos[] = {
        {"evento_canc.xml", "", "135190000012345", 2, true},
        {"canc_proc.xml", "CANCELAR", "333120000000101", 1, true},
        {"canc_sem_proc.xml", "CANCELAR", "333120000000101", 1, false},
    };
    for (const auto& c : casos) {
        TNotaFiscal nf;
        // Set before LerXml, because this flag decides that the text is read as a cancellation and
        // not as an invoice.
        nf.NfeCancelada = true;
        EXPECT_TRUE(nf.LerXml(Dados(c.arquivo)));
        const TInfCanc& canc = *nf.NfeCanc;
        EXPECT_FALSE(nf.ErroEstrutura) << c.arquivo;
        EXPECT_EQ(canc.xServ, QString::fromUtf8(c.xServ)) << c.arquivo;
        EXPECT_EQ(canc.nProt, QString::fromUtf8(c.nProt)) << c.arquivo;
        EXPECT_EQ(canc.tpAmb, c.tpAmb) << c.arquivo;
        EXPECT_EQ(canc.ProcCancNfe, c.processado) << c.arquivo;
        EXPECT_EQ(canc.chNFe.size(), 44) << c.arquivo;
        EXPECT_FALSE(canc.xJust.isEmpty()) << c.arquivo;
        // The document model stays empty.
        EXPECT_EQ(nf.NFE->infNFe->ID, QString()) << c.arquivo;
        EXPECT_EQ(nf.NFE->Det.Count(), 0) << c.arquivo;
    }
    TNotaFiscal evento;
    evento.NfeCancelada = true;
    evento.LerXml(Dados("evento_canc.xml"));
    EXPECT_EQ(evento.NfeCanc->chNFe, kChave400);
    EXPECT_EQ(evento.NfeCanc->xJust,
              QStringLiteral("Pedido cancelado pelo cliente antes da entrega"));
    TNotaFiscal proc;
    proc.NfeCancelada = true;
    proc.LerXml(Dados("canc_proc.xml"));
    EXPECT_EQ(proc.NfeCanc->xJust, QStringLiteral("ERRO NA DIGITACAO DO PEDIDO & DO VALOR"));

    // Neither infCanc nor infEvento: nothing read, not processed.
    TNotaFiscal vazio;
    vazio.NfeCancelada = true;
    vazio.LerXml(QStringLiteral("<cancNFe><x/></cancNFe>"));
    EXPECT_EQ(vazio.NfeCanc->chNFe, QString());
    EXPECT_FALSE(vazio.NfeCanc->ProcCancNfe);
}

TEST(LerXmlNfe, MoverComBarraInvertidaFinal) {
    PastaTemporaria pasta;
    QFile f(pasta.Caminho() + QStringLiteral("a.xml"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    TImportaXmlNfe importador(nullptr);
    // Removes the final separator, so the folder can be passed with a backslash, with nothing and,
    // in the last call, with a slash. All three must give one forward slash before the subfolder
    // name.
    const QString semBarra = pasta.Caminho().chopped(1);
    const QString destino =
        importador.MoverParaProcessado(semBarra + QLatin1Char('\\'), QStringLiteral("a.xml"));
    EXPECT_EQ(destino, semBarra + QStringLiteral("/Processado/"));
    EXPECT_TRUE(QFile::exists(destino + QStringLiteral("a.xml")));
    // A missing file is not reported.
    EXPECT_EQ(importador.MoverParaNaoImportados(semBarra, QStringLiteral("falta.xml")),
              semBarra + QStringLiteral("/NaoImportados/"));
    // The result is the destination folder and not the file, and it comes back even when there was
    // nothing to move. A caller cannot take it as proof that the file arrived.
    EXPECT_EQ(importador.MoverParaCanceladas(pasta.Caminho(), QStringLiteral("falta.xml")),
              semBarra + QStringLiteral("/Canceladas/"));
}
