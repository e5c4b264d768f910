/*
 * Keeps the list of saved logins in a small XML file and moves it to and from a dataset. Carregar
 * and Gravar exchange the whole list with a dataset, while Incluir and Excluir change the file
 * directly by reading all entries, altering the list and writing it back. All reading goes through
 * LerArquivo and all writing through GravarArquivo, so the format is defined in those two places.
 * Entries are identified by tenant and login together; the description is not part of the key.
 */
#include "U_AcessosSalvos.h"

#include <QBuffer>
#include <QFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <vector>

#include "U_Aplicacao.h"
#include "U_ArquivoPrivado.h"
#include "U_ClientDataSet.h"
#include "U_FuncoesBasicas.h"
#include "U_Usuario.h"
#include "U_VorstalException.h"

namespace AcessosSalvos {

namespace {

const QLatin1String kRaiz("acessos");
const QLatin1String kEntrada("acesso");

// Returns the complete list or throws, so callers do not see a partly read file. An attribute that
// is absent is read as an empty string.
std::vector<TAcessoSalvo> LerArquivo(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw EVorstalError(
            QStringLiteral("Não foi possível ler o arquivo de acessos %1.").arg(arquivo),
            f.errorString());
    std::vector<TAcessoSalvo> lidos;
    QXmlStreamReader xml(&f);
    bool raiz = false;
    while (xml.readNextStartElement()) {
        // The first element must be the root. Continuing without skipping it leaves the reader
        // inside, so the next turns of the loop visit its children.
        if (!raiz) {
            if (xml.name() != kRaiz)
                break;
            raiz = true;
            continue;
        }
        if (xml.name() == kEntrada) {
            const QXmlStreamAttributes a = xml.attributes();
            lidos.push_back({a.value(QStringLiteral("cnpj_licenca")).toString(),
                             a.value(QStringLiteral("descricao")).toString(),
                             a.value(QStringLiteral("usuario_login")).toString()});
        }
        // Moves past the child's end tag, so that the next read finds its sibling. Elements of
        // other names are passed over in the same way.
        xml.skipCurrentElement();
    }
    // An empty file or another root leaves raiz false; a truncated document sets the reader's
    // error.
    if (!raiz || xml.hasError())
        throw EVorstalError(QStringLiteral("O arquivo de acessos %1 está danificado.").arg(arquivo),
                            xml.errorString());
    return lidos;
}

void GravarArquivo(const QString& arquivo, const std::vector<TAcessoSalvo>& acessos) {
    const QString mensagem =
        QStringLiteral("Não foi possível gravar o arquivo de acessos %1.").arg(arquivo);
    // The document is completed in memory first, so an error while composing it is raised before
    // the file is touched.
    QByteArray conteudo;
    QBuffer buffer(&conteudo);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter xml(&buffer);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(kRaiz);
    for (const TAcessoSalvo& a : acessos) {
        xml.writeEmptyElement(kEntrada);
        xml.writeAttribute(QStringLiteral("cnpj_licenca"), a.cnpj_licenca);
        xml.writeAttribute(QStringLiteral("descricao"), a.descricao);
        xml.writeAttribute(QStringLiteral("usuario_login"), a.usuario_login);
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    if (xml.hasError())
        throw EVorstalError(mensagem);
    // The entries name logins of the database: the file is its owner's alone.
    ArquivoPrivado::Gravar(arquivo, conteudo, mensagem);
}

// Logins match regardless of case, so "ADMIN" and "admin" of one tenant are the same entry. The
// CNPJ is compared as plain text and must already be digits only.
bool MesmoAcesso(const TAcessoSalvo& a, const QString& cnpj, const QString& login) {
    return a.cnpj_licenca == cnpj && a.usuario_login.compare(login, Qt::CaseInsensitive) == 0;
}

}  // namespace

QString NomeArquivo() {
    return QStringLiteral("acessos.xml");
}

QString ArquivoPadrao() {
    // Nothing is inserted between the two, so Pasta() has to end with a path separator.
    return Aplicacao::Pasta() + NomeArquivo();
}

void CriarEstrutura(TClientDataSet& ds) {
    ds.Close();
    ds.FieldDefs().Clear();
    ds.FieldDefs().Add(QStringLiteral("cnpj_licenca"), ftString, 14);
    ds.FieldDefs().Add(QStringLiteral("descricao"), ftString, 50);
    ds.FieldDefs().Add(QStringLiteral("usuario_login"), ftString, TUsuario::TamanhoMaximoLogin);
    ds.CreateDataSet();
    // Labels come after CreateDataSet because the field objects they belong to exist only once the
    // dataset is open.
    ds.FieldByName(QStringLiteral("cnpj_licenca"))->SetDisplayLabel(QStringLiteral("CNPJ"));
    ds.FieldByName(QStringLiteral("descricao"))->SetDisplayLabel(QStringLiteral("Descrição"));
    ds.FieldByName(QStringLiteral("usuario_login"))->SetDisplayLabel(QStringLiteral("Usuario"));
}

// The structure is rebuilt before the file is read, so a read failure leaves an open dataset
// without rows. Controls are disabled only after the read, so that failure has nothing to restore.
void Carregar(const QString& arquivo, TClientDataSet& ds) {
    CriarEstrutura(ds);
    const std::vector<TAcessoSalvo> lidos = LerArquivo(arquivo);
    ds.DisableControls();
    try {
        for (const TAcessoSalvo& a : lidos) {
            ds.Append();
            // Texts are cut to the field sizes, since a file edited by hand may hold longer ones.
            ds.FieldByName(QStringLiteral("cnpj_licenca"))->SetAsString(a.cnpj_licenca.left(14));
            ds.FieldByName(QStringLiteral("descricao"))->SetAsString(a.descricao.left(50));
            ds.FieldByName(QStringLiteral("usuario_login"))
                ->SetAsString(a.usuario_login.left(TUsuario::TamanhoMaximoLogin));
            ds.Post();
        }
        ds.First();
    } catch (...) {
        // Drops the row still being inserted before emptying the dataset; controls are enabled
        // again before the error goes on to the caller.
        ds.Cancel();
        ds.EmptyDataSet();
        ds.EnableControls();
        throw;
    }
    ds.EnableControls();
}

// Copies the rows to a list first and restores the cursor before writing, so a failed write leaves
// the dataset positioned and its controls enabled.
void Gravar(const QString& arquivo, TClientDataSet& ds) {
    std::vector<TAcessoSalvo> acessos;
    const TBookmark marca = ds.GetBookmark();
    ds.DisableControls();
    for (ds.First(); !ds.Eof(); ds.Next())
        acessos.push_back({ds.FieldByName(QStringLiteral("cnpj_licenca"))->AsString(),
                           ds.FieldByName(QStringLiteral("descricao"))->AsString(),
                           ds.FieldByName(QStringLiteral("usuario_login"))->AsString()});
    // An empty dataset may have no bookmark to return to.
    if (marca != 0 && ds.BookmarkValid(marca))
        ds.GotoBookmark(marca);
    ds.EnableControls();
    GravarArquivo(arquivo, acessos);
}

void CriarVazio(const QString& arquivo) {
    // Writes the root element alone, which LerArquivo accepts as a list without entries.
    GravarArquivo(arquivo, {});
}

// Cleans before checking, so a CNPJ typed with punctuation passes on its 14 digits and blanks
// around a text do not count towards its limit. The limits equal the dataset's field sizes, so
// Carregar cuts nothing from an entry accepted here. The first failed check decides the message.
TAcessoSalvo Validar(const TAcessoSalvo& acesso) {
    TAcessoSalvo a;
    a.cnpj_licenca = FuncoesBasicas::SomenteNumeros(acesso.cnpj_licenca);
    a.descricao = acesso.descricao.trimmed();
    a.usuario_login = acesso.usuario_login.trimmed();
    if (a.cnpj_licenca.size() != 14 || !FuncoesBasicas::ValidarCNPJ(a.cnpj_licenca))
        throw EVorstalAlert(QStringLiteral("Informe um CNPJ válido para a licença."));
    if (a.descricao.isEmpty())
        throw EVorstalAlert(QStringLiteral("Informe a descrição do acesso."));
    if (a.descricao.size() > 50)
        throw EVorstalAlert(
            QStringLiteral("A descrição do acesso deve ter no máximo 50 caracteres."));
    if (a.usuario_login.isEmpty())
        throw EVorstalAlert(QStringLiteral("Informe o login do usuário."));
    if (a.usuario_login.size() > TUsuario::TamanhoMaximoLogin)
        throw EVorstalAlert(QStringLiteral("O login do usuário deve ter no máximo %1 caracteres.")
                                .arg(TUsuario::TamanhoMaximoLogin));
    return a;
}

void Incluir(const QString& arquivo, const TAcessoSalvo& acesso) {
    // Validation comes first, so an invalid entry leaves the file unread and unchanged.
    const TAcessoSalvo novo = Validar(acesso);
    std::vector<TAcessoSalvo> acessos;
    if (QFile::exists(arquivo))
        acessos = LerArquivo(arquivo);
    bool substituiu = false;
    for (TAcessoSalvo& a : acessos) {
        if (MesmoAcesso(a, novo.cnpj_licenca, novo.usuario_login)) {
            // Replacing in place keeps the entry's position in the list and also updates its
            // description and the login's letter case.
            a = novo;
            substituiu = true;
        }
    }
    if (!substituiu)
        acessos.push_back(novo);
    GravarArquivo(arquivo, acessos);
}

// The CNPJ is not cleaned here as it is in Incluir: pass the 14 digits, since a punctuated one
// matches no entry saved by it.
bool Excluir(const QString& arquivo, const QString& cnpj_licenca, const QString& usuario_login) {
    if (!QFile::exists(arquivo))
        return false;
    std::vector<TAcessoSalvo> acessos = LerArquivo(arquivo);
    const auto n = acessos.size();
    std::erase_if(acessos, [&](const TAcessoSalvo& a) {
        return MesmoAcesso(a, cnpj_licenca, usuario_login);
    });
    // An unchanged size means nothing matched, and the file is not rewritten.
    if (acessos.size() == n)
        return false;
    GravarArquivo(arquivo, acessos);
    return true;
}

}  // namespace AcessosSalvos
