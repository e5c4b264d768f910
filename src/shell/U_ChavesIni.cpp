/*
 * Reads, removes and scrambles single keys of an INI file by working on its list of lines. Each
 * public function loads the file afresh, finds the key through ParaCadaChave and, if something
 * changes, writes all the lines back through Salvar; nothing is kept between calls. Working on
 * lines instead of parsed values lets comments and unknown keys survive a rewrite.
 */
#include "U_ChavesIni.h"

#include <QFile>
#include <QStringList>

#include "U_ArquivoPrivado.h"
#include "U_ChaveCriptografia.h"
#include "U_Criptografia.h"
#include "U_TextoIni.h"
#include "U_VorstalException.h"
#include "U_Win1252.h"

namespace ChavesIni {

namespace {

// A file that cannot be opened gives no lines, so callers treat it like a file without the key.
QStringList Linhas(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return TextoIni::LinhasDoArquivo(f.readAll(), arquivo);
}

// The whole content is encoded in memory before Gravar is called, so a line that does not fit
// Windows-1252 raises while the file on disk is still untouched.
void Salvar(const QString& arquivo, const QStringList& linhas) {
    const QString mensagem =
        QStringLiteral("Não foi possível gravar o arquivo de configuração %1.").arg(arquivo);
    QByteArray bytes;
    for (const QString& linha : linhas) {
        if (!Win1252::Representavel(linha))
            throw EVorstalError(mensagem, QStringLiteral("A linha \"%1\" tem caracteres que o "
                                                         "arquivo não pode guardar "
                                                         "(Windows-1252).")
                                              .arg(linha));
        bytes += Win1252::Codificar(linha) + "\r\n";
    }
    ArquivoPrivado::Gravar(arquivo, bytes, mensagem);
}

bool NomeSecao(const QString& linha, QString& nome) {
    const QString t = linha.trimmed();
    if (!t.startsWith(QLatin1Char('[')))
        return false;
    const qsizetype fecha = t.indexOf(QLatin1Char(']'));
    if (fecha < 0)
        return false;
    // For "[Geral]" the bracket closes at index 6, so five characters from index 1 give "Geral".
    // Text after the bracket is ignored.
    nome = t.mid(1, fecha - 1).trimmed();
    return true;
}

bool NomeValor(const QString& linha, QString& nome, QString& valor) {
    // Splits at the first equals sign, so a value may contain more of them: "a=b=c" gives the name
    // "a" and the value "b=c".
    const qsizetype igual = linha.indexOf(QLatin1Char('='));
    if (igual < 0)
        return false;
    nome = linha.left(igual).trimmed();
    valor = linha.mid(igual + 1).trimmed();
    return true;
}

// Calls f(index, value) for each line of the key inside its section.
template <class F>
void ParaCadaChave(const QStringList& linhas, const QString& secao, const QString& chave, F f) {
    // Starts false, so keys above the first section header are never matched. A section that
    // appears twice is visited both times.
    bool naSecao = false;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        QString nome, valor;
        if (NomeSecao(linhas.at(i), nome)) {
            naSecao = nome.compare(secao, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (naSecao && NomeValor(linhas.at(i), nome, valor) &&
            nome.compare(chave, Qt::CaseInsensitive) == 0)
            f(i, valor);
    }
}

}  // namespace

QString Ler(const QString& arquivo, const QString& secao, const QString& chave) {
    QString resultado;
    // A flag is used rather than a test for empty text, so the first line of the key wins even
    // when its value is empty.
    bool achou = false;
    ParaCadaChave(Linhas(arquivo), secao, chave, [&](qsizetype, const QString& valor) {
        if (!achou)
            resultado = valor;
        achou = true;
    });
    return resultado;
}

bool Remover(const QString& arquivo, const QString& secao, const QString& chave) {
    QStringList linhas = Linhas(arquivo);
    QList<qsizetype> remover;
    ParaCadaChave(linhas, secao, chave, [&](qsizetype i, const QString&) { remover.append(i); });
    if (remover.isEmpty())
        return false;
    // Goes from the last index to the first, because each removal shifts the lines after it: with
    // 3 and 5 to remove, taking out 3 first would move the other line to 4.
    for (qsizetype k = remover.size() - 1; k >= 0; --k)
        linhas.removeAt(remover.at(k));
    Salvar(arquivo, linhas);
    return true;
}

QString LerSenha(const QString& arquivo, const QString& secao, const QString& chave) {
    QStringList linhas = Linhas(arquivo);
    qsizetype linha = -1;
    QString valor;
    ParaCadaChave(linhas, secao, chave, [&](qsizetype i, const QString& v) {
        if (linha < 0) {
            linha = i;
            valor = v;
        }
    });
    // Also covers a key that was not found, so linha is a valid index in all that follows.
    if (valor.isEmpty())
        return QString();
    if (Criptografia::FormaCriptografada(valor)) {
        quint16 k = 0;
        if (!ChaveCriptografia::Obter(arquivo, k))
            throw EVorstalError(
                QStringLiteral("A senha da chave [%1] da seção [%2] do arquivo %3 está "
                               "criptografada, mas a chave de criptografia não foi encontrada.")
                    .arg(chave, secao, arquivo));
        return Criptografia::Descriptografar(valor, k);
    }
    // A value typed in clear is stored scrambled from now on.
    if (!Win1252::Representavel(valor))
        throw EVorstalError(QStringLiteral("A senha da chave [%1] da seção [%2] do arquivo %3 "
                                           "tem caracteres que o arquivo não pode guardar "
                                           "(Windows-1252).")
                                .arg(chave, secao, arquivo));
    const quint16 k = ChaveCriptografia::ObterOuCriar(arquivo);
    QString nome, antigo;
    // The name is taken from the line itself, which keeps the file's own spelling of the key;
    // blanks around the equals sign are dropped.
    NomeValor(linhas.at(linha), nome, antigo);
    linhas[linha] = nome + QLatin1Char('=') + Criptografia::Criptografar(valor, k);
    Salvar(arquivo, linhas);
    return valor;
}

}  // namespace ChavesIni
