/*
 * Builds one plain-text mail per recipient and hands it to libcurl, which pulls the bytes through
 * a callback and sends them over SMTP. Enviar checks the host, the sender and every recipient
 * before it prepares curl, so one malformed address stops the whole sending while nothing has gone
 * out. The recipients are then served one at a time on a single handle, and the first failure ends
 * the loop, leaving the later ones without their message.
 */
#include "U_EmailAlerta.h"

#include <curl/curl.h>

#include <QDateTime>
#include <QRegularExpression>
#include <cstring>
#include <memory>
#include <mutex>

#include "U_VorstalException.h"

namespace EmailAlerta {

namespace {

constexpr long kTempoConexaoMs = 20000;
constexpr int kPorta = 587;

// The message being uploaded and how much of it curl has taken. Each message gets its own, so
// every upload starts at position zero.
struct Leitura {
    QByteArray dados;
    qsizetype posicao = 0;
};

// Called by curl as often as it wants data: copies what fits in its buffer and moves the position
// on. When nothing is left it returns 0, which tells curl the upload is complete.
size_t LerMensagem(char* destino, size_t tamanho, size_t quantidade, void* usuario) {
    auto* leitura = static_cast<Leitura*>(usuario);
    const size_t restante = static_cast<size_t>(leitura->dados.size() - leitura->posicao);
    const size_t n = std::min(tamanho * quantidade, restante);
    std::memcpy(destino, leitura->dados.constData() + leitura->posicao, n);
    leitura->posicao += static_cast<qsizetype>(n);
    return n;
}

// A header text in UTF-8 that no line break can split.
QByteArray CodificarCabecalho(const QString& texto) {
    return "=?UTF-8?B?" + texto.toUtf8().toBase64() + "?=";
}

bool EnderecoValido(const QString& endereco) {
    // Angle brackets, commas, semicolons and quotes are excluded because the address is placed
    // between < and > in the headers and in the SMTP commands.
    static const QRegularExpression re(QStringLiteral("^[^\\s<>,;\"]+@[^\\s<>,;\"@]+$"));
    return re.match(endereco).hasMatch();
}

QByteArray MontarMensagem(const QString& remetente, const QString& destinatario,
                          const QString& assunto, const QStringList& corpo) {
    // Encoded as one block, then cut into lines of 76 characters, the longest MIME allows for
    // base64: 100 encoded characters give a line of 76 and one of 24.
    QByteArray corpoBase64 = corpo.join(QStringLiteral("\r\n")).toUtf8().toBase64();
    QByteArray corpoLinhas;
    for (qsizetype i = 0; i < corpoBase64.size(); i += 76)
        corpoLinhas += corpoBase64.mid(i, 76) + "\r\n";

    QByteArray m;
    m += "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1() + "\r\n";
    m += "From: <" + remetente.toUtf8() + ">\r\n";
    m += "To: <" + destinatario.toUtf8() + ">\r\n";
    m += "Subject: " + CodificarCabecalho(assunto) + "\r\n";
    m += "X-Priority: 1 (Highest)\r\n";
    m += "Importance: High\r\n";
    m += "MIME-Version: 1.0\r\n";
    m += "Content-Type: text/plain; charset=UTF-8\r\n";
    m += "Content-Transfer-Encoding: base64\r\n";
    // The empty line ends the headers; without it the body would be read as more of them.
    m += "\r\n";
    m += corpoLinhas;
    return m;
}

struct LiberaCurl {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct LiberaLista {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

void IniciarCurl() {
    // curl's global set-up has to precede the first handle, and call_once keeps it to one run even
    // when several threads send at once.
    static std::once_flag uma;
    std::call_once(uma, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// Looks for the "@" alone; Enviar applies the stricter form afterwards. "a@b ; c ;;d@e" gives
// "a@b" and "d@e".
QStringList FiltrarDestinatarios(const QString& EmailsDestinatarios) {
    QStringList destinatarios;
    const QStringList entradas = EmailsDestinatarios.split(QLatin1Char(';'));
    for (const QString& entrada : entradas) {
        const QString endereco = entrada.trimmed();
        if (endereco.contains(QLatin1Char('@')))
            destinatarios << endereco;
    }
    return destinatarios;
}

void Enviar(const TServidorEmail& Servidor, const QString& Assunto,
            const QString& EmailsDestinatarios, const QStringList& CorpoEmail) {
    static const QRegularExpression hostValido(QStringLiteral("^[A-Za-z0-9.-]+$"));
    if (!hostValido.match(Servidor.Servidor).hasMatch())
        throw EVorstalError(QStringLiteral("O servidor de e-mail \"%1\" não é um nome de "
                                           "servidor válido.")
                                .arg(Servidor.Servidor));
    if (!EnderecoValido(Servidor.Usuario))
        throw EVorstalError(QStringLiteral("A caixa de e-mail de alerta \"%1\" não é um "
                                           "endereço válido.")
                                .arg(Servidor.Usuario));
    const QStringList destinatarios = FiltrarDestinatarios(EmailsDestinatarios);
    for (const QString& d : destinatarios) {
        if (!EnderecoValido(d))
            throw EVorstalError(
                QStringLiteral("O destinatário \"%1\" não é um endereço de e-mail válido.").arg(d));
    }
    // Having no recipient is not an error, but a bad host or sender has already been refused by
    // then.
    if (destinatarios.isEmpty())
        return;

    IniciarCurl();
    std::unique_ptr<CURL, LiberaCurl> curl(curl_easy_init());
    if (!curl)
        throw EVorstalError(QStringLiteral("Não foi possível preparar o envio do e-mail."));

    const QByteArray url =
        "smtp://" + Servidor.Servidor.toUtf8() + ':' + QByteArray::number(kPorta);
    const QByteArray usuario = Servidor.Usuario.toUtf8();
    const QByteArray senha = Servidor.Senha.toUtf8();
    const QByteArray remetente = '<' + usuario + '>';
    // curl keeps the pointer and writes its error text here during a transfer.
    char erro[CURL_ERROR_SIZE] = {};

    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp");
    // Encryption is required: with a server that does not offer it the transfer fails instead of
    // going on in clear text.
    curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, kTempoConexaoMs);
    curl_easy_setopt(c, CURLOPT_USERNAME, usuario.constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, senha.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, remetente.constData());
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, &LerMensagem);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, erro);
    // Keeps curl from using signals, which do not suit a program with several threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);

    // The same handle keeps the authenticated connection for every message.
    for (const QString& destinatario : destinatarios) {
        // Each recipient gets a message whose To header names that address alone, so no one sees
        // the others.
        Leitura leitura;
        leitura.dados = MontarMensagem(Servidor.Usuario, destinatario, Assunto, CorpoEmail);
        const QByteArray rcpt = '<' + destinatario.toUtf8() + '>';
        std::unique_ptr<curl_slist, LiberaLista> lista(
            curl_slist_append(nullptr, rcpt.constData()));
        curl_easy_setopt(c, CURLOPT_MAIL_RCPT, lista.get());
        curl_easy_setopt(c, CURLOPT_READDATA, &leitura);
        curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE,
                         static_cast<curl_off_t>(leitura.dados.size()));
        // Emptied so that text left by an earlier transfer is not taken for this one's.
        erro[0] = '\0';
        const CURLcode rc = curl_easy_perform(c);
        // The list is freed when this turn ends, by the throw below as well, while the handle
        // lives on; the handle must let go of it first.
        curl_easy_setopt(c, CURLOPT_MAIL_RCPT, nullptr);
        if (rc != CURLE_OK) {
            // curl does not fill the buffer for every failure; the general text of the code is
            // used then.
            const QString detalhe = erro[0] != '\0' ? QString::fromUtf8(erro)
                                                    : QString::fromUtf8(curl_easy_strerror(rc));
            throw EVorstalError(
                QStringLiteral("Não foi possível enviar o e-mail de alerta para %1.")
                    .arg(destinatario),
                detalhe);
        }
    }
}

}  // namespace EmailAlerta
